/*
 * Walks the real menu and match scenes at ten screen shapes and measures the rectangles of their
 * controls. A walk starts a harness with the current `shape`, brings up one view after another and
 * calls Check on each. Check tests the edges and collects overlapping pairs, which it stores for
 * the reference shape and compares with the stored ones for the others. A second test keeps one
 * match running and reshapes its display instead, so it must update `shape` itself before each
 * Check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/joystick.h"
#include "shell/scene_list.h"

// Every control a person can reach, on every screen shape, through the real scenes: inside the
// screen (and its safe area), and overlapping nothing it did not overlap on 1080 x 1920.

namespace {

using engine::Engine;
using engine::Object;
using engine::Vec2;

struct Shape {
    int w, h;
    engine::Insets safe{};
};

// The reference shape must stay first: a shape checked before it would meet an empty reference,
// and every overlap would count as new.
const Shape kShapes[] = {
    {1080, 1920}, {1080, 2400}, {1440, 3200}, {1536, 2048}, {2048, 1536},
    {1920, 1080}, {720, 1280},  {1366, 768},  {1080, 2400, {0, 110, 0, 70}},
    {2400, 1080, {100, 0, 100, 40}},
};

std::string Describe(const Shape& s) {
    std::string out = std::to_string(s.w) + "x" + std::to_string(s.h);
    if (s.safe != engine::Insets{})
        out += " safe " + std::to_string(s.safe.left) + "," + std::to_string(s.safe.top) + "," +
               std::to_string(s.safe.right) + "," + std::to_string(s.safe.bottom);
    return out;
}

struct Box {
    std::string path;
    Vec2 lo, hi;  // screen pixels
};

// Builds the path from the root down, such as "Canvas/Panel/btnBack". Siblings with the same name
// get the same path.
std::string PathOf(const Object& o) {
    std::string p = o.name;
    for (const Object* a = o.parent(); a; a = a->parent()) p = a->name + "/" + p;
    return p;
}

// The active buttons and joysticks, and the arena, as screen rectangles.
std::vector<Box> Controls() {
    std::vector<Box> out;
    Engine::Get().ForEachObject(
        [&](Object& o) {
            auto* b = o.Get<engine::Button>();
            // A disabled button is left out, while a joystick counts whether enabled or not. The
            // arena is found by its object name, so renaming it would silently drop it from the
            // checks.
            bool control = (b && b->enabled()) || o.Get<engine::Joystick>() || o.name == "Arena";
            if (!control) return;
            Vec2 c = o.position().xy(), half = o.WorldSize() * 0.5f;
            // A mirrored object can have a negative size, which would swap lo and hi and break the
            // comparisons.
            half = {std::abs(half.x), std::abs(half.y)};
            out.push_back({PathOf(o), c - half, c + half});
        },
        true);
    return out;
}

bool Overlap(const Box& a, const Box& b) {
    const float e = 0.5f;  // touching edges are fine
    return a.lo.x < b.hi.x - e && b.lo.x < a.hi.x - e && a.lo.y < b.hi.y - e &&
           b.lo.y < a.hi.y - e;
}

using Pairs = std::set<std::string>;

class ScreenFit : public ::testing::Test {
  protected:
    // What overlapped on the reference screen, per view.
    std::map<std::string, Pairs> reference;
    Shape shape{};

    void Check(const std::string& view) {
        Engine& e = Engine::Get();
        // Catches a `shape` that was not brought in line with the engine. A failed ASSERT leaves
        // only this function, and the caller goes on.
        ASSERT_EQ(e.screenWidth(), shape.w);
        const engine::Insets& s = e.safeArea();
        const float e0 = 0.5f;
        std::vector<Box> boxes = Controls();
        // With no boxes, all checks below would pass without testing anything.
        EXPECT_FALSE(boxes.empty()) << view;
        Pairs pairs;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            // y grows upwards, so the bottom inset limits lo.y and the top inset limits hi.y. With
            // a height of 2400 and a top inset of 110, hi.y may reach 2290.5.
            EXPECT_TRUE(b.lo.x >= s.left - e0 && b.lo.y >= s.bottom - e0 &&
                        b.hi.x <= e.screenWidth() - s.right + e0 &&
                        b.hi.y <= e.screenHeight() - s.top + e0)
                << Describe(shape) << ", " << view << ": " << b.path << " spans (" << b.lo.x
                << ", " << b.lo.y << ") to (" << b.hi.x << ", " << b.hi.y << ")";
            // Starting at i + 1 takes each pair once. The key keeps the order in which the objects
            // were visited, so it matches the reference only if that order is the same on both
            // shapes.
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (Overlap(b, boxes[j])) pairs.insert(b.path + " & " + boxes[j].path);
        }
        if (shape.w == 1080 && shape.h == 1920) {
            reference[view] = pairs;
            return;
        }
        // Looking up a view that was never recorded creates an empty set, so any overlap in it
        // fails.
        for (const std::string& p : pairs)
            EXPECT_TRUE(reference[view].count(p))
                << Describe(shape) << ", " << view << ": " << p << " overlap";
    }

    engine::EngineSettings Settings() const { return {shape.w, shape.h, 1, shape.safe}; }

    // Time is run after each click so that the new view, not the one being left, is measured. The
    // view names are the keys into `reference` and must be the same for every shape.
    void MenuViews() {
        testing_support::GameHarness h{false, 1, Settings()};
        h.Frames(1);
        h.Load("MainMenu");
        h.Run(1);
        Check("menu home");
        ASSERT_TRUE(h.Click("btnQuickGame"));
        h.Run(0.8);
        Check("menu list");
        ASSERT_TRUE(h.Click("btnBack"));
        h.Run(0.8);
        ASSERT_TRUE(h.Click("btnAdvanture"));
        h.Run(0.8);
        Check("menu adventure");
        ASSERT_TRUE(h.Click("btnCloseAdvanture"));
        h.Run(0.8);
        ASSERT_TRUE(h.Click("btnSetting"));
        h.Run(0.8);
        Check("menu settings");
    }

    // Four bots let the match reach its result without a person. The scene's name is part of each
    // view name, so the games do not share reference entries.
    void Match(const std::string& scene) {
        testing_support::GameHarness h{false, 1, Settings()};
        h.Frames(1);
        h.Load(scene);
        h.Run(0.8);
        Check(scene + " seats");
        h.ChooseSeats({"BOT", "BOT", "BOT", "BOT"});
        h.Run(5);
        Check(scene + " in play");
        ASSERT_TRUE(h.Click("btnPause"));
        h.Run(0.8);
        Check(scene + " paused");
        ASSERT_TRUE(h.Click("btnResum"));
        ASSERT_TRUE(h.RunToResult(200)) << scene;
        h.Run(1.5);
        Check(scene + " result");
    }
};

TEST_F(ScreenFit, EveryControlOfEveryViewIsOnScreen) {
    for (const Shape& s : kShapes) {
        // Must be set before the walks, because Settings reads it when a harness is created.
        shape = s;
        SCOPED_TRACE(Describe(s));
        MenuViews();
        for (const auto& game : Scuffleton::MiniGameScenes()) Match(game.scene);
    }
}

// The window or page changes shape mid-match: everything follows, and going back restores the
// layout exactly, while the match goes on at the same scale.
TEST_F(ScreenFit, ChangingShapeAtRunTimeLaysOutAgain) {
    shape = {1080, 1920};
    testing_support::GameHarness h{false, 1, Settings()};
    h.Frames(1);
    h.Load("Game2");
    h.Run(0.8);
    h.ChooseSeats({"BOT", "BOT", "BOT", "BOT"});
    h.Run(5);
    Engine& e = h.engine();
    // Maps each control's path to the centre of its box, for comparing the layout before and
    // after.
    auto local = [] {
        std::map<std::string, Vec2> at;
        for (const Box& b : Controls()) at[b.path] = (b.lo + b.hi) * 0.5f;
        return at;
    };
    const auto before = local();
    Check("Game2 in play");

    // A landscape window of 1366 x 768 pixels: the screen keeps the canvas scale.
    ASSERT_TRUE(e.FitDisplay(1366, 768));
    EXPECT_FLOAT_EQ(e.canvasScale(), 1.0f);
    // Takes the engine's size, not the window's. The height stays 1920 and the width becomes 1920
    // * 1366 / 768 = 3415.
    shape = {e.screenWidth(), e.screenHeight()};
    EXPECT_EQ(shape.h, 1920);
    EXPECT_NEAR(shape.w, 1920 * 1366 / 768, 1);
    // Uses the view name recorded above at 1080 x 1920, so this wide layout is held to the
    // overlaps of the tall one.
    Check("Game2 in play");
    Object* joy = Object::Find("Joystick 2");
    ASSERT_NE(joy, nullptr);
    EXPECT_GT(joy->position().x, shape.w - 300);  // still in its corner
    h.Run(2);

    // A phone with a notch, then the first shape again.
    ASSERT_TRUE(e.FitDisplay(1080, 2400, {0, 120, 0, 60}));
    shape = {e.screenWidth(), e.screenHeight()};
    Check("Game2 in play");
    ASSERT_TRUE(e.FitDisplay(540, 960));
    // Asking for the same size again reports that nothing changed.
    EXPECT_FALSE(e.FitDisplay(540, 960));
    EXPECT_EQ(e.screenWidth(), 1080);
    EXPECT_EQ(e.screenHeight(), 1920);
    const auto after = local();
    for (const auto& [path, at] : before) {
        // The match has moved on between the snapshots, so controls that are gone by now, or have
        // "Player" in their path, are not held to their old place.
        if (path.find("Player") != std::string::npos || !after.count(path)) continue;
        EXPECT_NEAR(after.at(path).x, at.x, 0.01) << path;
        EXPECT_NEAR(after.at(path).y, at.y, 0.01) << path;
    }
    ASSERT_TRUE(h.RunToResult(200));
}

}  // namespace
