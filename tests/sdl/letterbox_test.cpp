#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::sdl::FitScreen;
using engine::sdl::Letterbox;

TEST(Letterbox, FitsTheScreenCentredWithBars) {
    struct Case {
        int targetW, targetH, screenW, screenH;
        int x, y, w, h;
    } cases[] = {
        {540, 960, 1080, 1920, 0, 0, 540, 960},       // same shape: no bars
        {1080, 960, 1080, 1920, 270, 0, 540, 960},    // wide window: bars left and right
        {540, 1200, 1080, 1920, 0, 120, 540, 960},    // tall window: bars above and below
        {1920, 1080, 1080, 1920, 656, 0, 608, 1080},  // landscape monitor, odd bar split
        {2160, 3840, 1080, 1920, 0, 0, 2160, 3840},   // bigger than the screen
        {0, 0, 1080, 1920, 0, 0, 0, 0},               // minimised window
    };
    for (auto& c : cases) {
        Letterbox b = FitScreen(c.targetW, c.targetH, c.screenW, c.screenH);
        EXPECT_EQ((std::array{b.x, b.y, b.w, b.h}), (std::array{c.x, c.y, c.w, c.h}))
            << c.targetW << "x" << c.targetH;
    }
}

TEST(Letterbox, MapsWindowPointsToScreenPixelsWithYUp) {
    Letterbox b = FitScreen(1080, 960, 1080, 1920);  // box at x 270, 540 wide, scale 1/2
    struct Case {
        Vec2 window, screen;
        bool inside;
    } cases[] = {
        {{270, 0}, {0, 1920}, true},         // top-left corner of the box
        {{540, 480}, {540, 960}, true},      // centre
        {{809, 959}, {1078, 2}, true},       // last pixel, bottom right
        {{810, 960}, {1080, 0}, true},       // its far edge, where a touch at 1.0 lands
        {{811, 961}, {1082, -2}, false},     // just past it
        {{100, 480}, {-340, 960}, false},    // in the left bar: off the screen
        {{1000, 100}, {1460, 1720}, false},  // in the right bar
    };
    for (auto& c : cases) {
        Vec2 s = b.ToScreen(c.window);
        EXPECT_FLOAT_EQ(s.x, c.screen.x) << c.window.x << "," << c.window.y;
        EXPECT_FLOAT_EQ(s.y, c.screen.y) << c.window.x << "," << c.window.y;
        EXPECT_EQ(b.Contains(c.window), c.inside) << c.window.x << "," << c.window.y;
        Vec2 back = b.ToTarget(s);
        EXPECT_NEAR(back.x, c.window.x, 1e-3);
        EXPECT_NEAR(back.y, c.window.y, 1e-3);
    }
}
