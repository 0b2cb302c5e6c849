#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/paint_list.h"
#include "platform/sdl/sdl_painter.h"

using namespace engine;

namespace {

constexpr int kW = 120, kH = 90;

// A software renderer on a small surface, and a painter on it.
class Canvas {
  public:
    explicit Canvas(bool batched) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        std::string error;
        painter = sdl::SdlPainter::Create(
            renderer_, &error,
            batched ? sdl::SdlPainter::Batching::On : sdl::SdlPainter::Batching::Auto);
        EXPECT_TRUE(painter) << error;
        if (painter) painter->SetView(sdl::FitScreen(kW, kH, kW, kH));
    }
    ~Canvas() {
        painter.reset();  // its textures go before the renderer
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // One frame: `draw` on a clear screen, then the pixels.
    std::vector<Uint32> Frame(const std::function<void(sdl::SdlPainter&)>& draw) {
        painter->BeginFrame(Color{0, 0, 0, 255}, Color{20, 20, 40, 255});
        draw(*painter);
        painter->EndFrame();
        SDL_RenderPresent(renderer_);
        auto* p = static_cast<Uint32*>(surface_->pixels);
        return {p, p + kW * kH};
    }
    std::unique_ptr<sdl::SdlPainter> painter;

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// The largest difference of any colour channel between the two pictures.
int MaxDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            most = std::max(most, std::abs(int((a[i] >> shift) & 255) - int((b[i] >> shift) & 255)));
    return most;
}

// What lies under the picture on the screen, and what comes over it.
void Under(Painter& p) {
    p.Rect({40, 45}, {60, 70}, 0, {200, 60, 60, 255});
    p.Circle({90, 30}, 20, {40, 200, 90, 255});
}
void Over(Painter& p) {
    p.Line({0, 10}, {120, 80}, 5, {255, 255, 255, 200});
}

TEST(KeptPicture, LooksAsIfDrawnInPlace) {
    struct Case {
        const char* what;
        std::function<void(Painter&)> picture;
    };
    // The software renderer's blending rounds a level or so differently into an image (whose
    // pixels keep 8 bits of colour times alpha) than onto the screen; a wrong blend is off by
    // tens of levels.
    const int tolerance = 3;
    const Case cases[] = {
        {"opaque cards with shapes and texts on them",
         [](Painter& p) {
             p.Rect({35, 45}, {50, 60}, 0, {56, 66, 104, 255}, 8);
             p.Rect({90, 45}, {40, 60}, 10, {56, 66, 104, 255}, 8);
             p.Circle({35, 50}, 10, {255, 255, 255, 90});
             p.Text("Ab", {35, 25}, 16, {255, 255, 255, 255});
             p.Ring({90, 45}, 12, 3, {250, 220, 120, 255});
         }},
        {"translucent shapes over nothing, layered",
         [](Painter& p) {
             p.Circle({50, 45}, 30, {60, 120, 220, 100});
             p.Circle({70, 45}, 30, {250, 220, 40, 160});
             p.Polygon({{10, 10}, {110, 20}, {60, 80}}, {255, 255, 255, 40});
             p.Text("Xy", {60, 45}, 24, {255, 255, 255, 180});
         }},
        {"small parts off the middle, texts at its edges, one off the screen: only their area "
         "is kept",
         [](Painter& p) {
             p.Circle({45, 45}, 8, {250, 220, 40, 255});
             p.Text("left side", {60, 20}, 14, {255, 255, 255, 255}, TextAlign::Left);
             p.Text("right", {40, 75}, 12, {255, 255, 255, 200}, TextAlign::Right);
         }},
        {"an opaque backdrop inside the picture hides only the picture's own shapes",
         [](Painter& p) {
             p.Circle({60, 45}, 30, {255, 0, 0, 255});
             p.Rect({60, 45}, {400, 400}, 0, {30, 40, 60, 255});
             p.Circle({30, 30}, 12, {0, 200, 0, 255});
         }},
    };
    for (bool batched : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (batched ? ", batched" : ""));
            PaintList picture;
            c.picture(picture);
            KeptPicture kept;
            Canvas direct(batched), keeping(batched);
            ASSERT_TRUE(direct.painter && keeping.painter);
            picture.SetMeasure(keeping.painter.get());  // how far its texts reach
            auto expected = direct.Frame([&](Painter& p) {
                Under(p);
                picture.Replay(p);
                Over(p);
            });
            for (int frame = 0; frame < 3; ++frame) {
                auto got = keeping.Frame([&](Painter& p) {
                    Under(p);
                    p.DrawKept(kept, picture);
                    Over(p);
                });
                EXPECT_LE(MaxDifference(expected, got), tolerance) << "frame " << frame;
            }
            // The first frame draws it as it stands, the second into the image, the third
            // only shows that.
            EXPECT_EQ(keeping.painter->keptRedraws(), 1);
        }
    }
}

TEST(KeptPicture, IsDrawnAgainWhenWhatItShowsChangesAndHoldsStill) {
    Canvas canvas(true), reference(true);
    ASSERT_TRUE(canvas.painter && reference.painter);
    sdl::SdlPainter& painter = *canvas.painter;
    KeptPicture kept;
    PaintList picture;
    auto card = [&](Color color) {
        picture.Clear();
        picture.Rect({60, 45}, {50, 40}, 0, color, 6);
        picture.Text("Go", {60, 45}, 14, {255, 255, 255, 255});
    };
    auto show = [&] { return canvas.Frame([&](Painter& p) { p.DrawKept(kept, picture); }); };
    auto inPlace = [&] { return reference.Frame([&](Painter& p) { picture.Replay(p); }); };
    const int tolerance = 3;  // as above

    card({56, 66, 104, 255});
    show();
    card({56, 66, 104, 255});  // the same calls again
    show();
    EXPECT_EQ(painter.keptRedraws(), 1);
    EXPECT_LE(MaxDifference(show(), inPlace()), tolerance);

    card({200, 90, 40, 255});
    EXPECT_LE(MaxDifference(show(), inPlace()), tolerance) << "the new colour, drawn as it stands";
    EXPECT_EQ(painter.keptRedraws(), 1);
    EXPECT_LE(MaxDifference(show(), inPlace()), tolerance) << "the new colour, kept";
    EXPECT_EQ(painter.keptRedraws(), 2);
    show();
    EXPECT_EQ(painter.keptRedraws(), 2);

    // Half the screen's size on the same target: every shape lands elsewhere.
    painter.SetView(sdl::FitScreen(kW, kH, kW * 2, kH * 2));
    show();
    show();
    EXPECT_EQ(painter.keptRedraws(), 3);
    show();
    EXPECT_EQ(painter.keptRedraws(), 3);

    // A frame without it lets the image go; shown again, it is kept again.
    canvas.Frame([](Painter&) {});
    canvas.Frame([](Painter&) {});
    show();
    show();
    EXPECT_EQ(painter.keptRedraws(), 4);

    KeptPicture other;  // a second picture is kept on its own
    for (int i = 0; i < 3; ++i)
        canvas.Frame([&](Painter& p) {
            p.DrawKept(kept, picture);
            p.DrawKept(other, picture);
        });
    EXPECT_EQ(painter.keptRedraws(), 5);
}

}  // namespace
