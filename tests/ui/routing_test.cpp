/*
 * Pushes pointer and stick events into the engine's input and checks which control reacts and how.
 * A test first assigns build, then calls Load, which registers a scene made by that function and
 * loads it. Events are queued and take effect when a frame is stepped, so checks follow a call to
 * Frames, Run or Tap. Positions are given relative to the middle of the screen, like the anchors
 * of the controls.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"

using namespace engine;

namespace {

struct UiFixture : ::testing::Test {
    testing_support::EngineHarness h;
    // Has to be assigned before Load, since calling an empty std::function throws.
    std::function<void(Object&)> build;

    void Load() {
        UiSystem::Ensure();
        h.engine().RegisterScene("T", [this](Object& c) { build(c); });
        h.engine().LoadScene("T");
    }
    // Screen pixels of an anchored point on the default 1080x1920 screen.
    static Vec2 At(float ax, float ay) { return {540 + ax, 960 + ay}; }
    // Press and release are queued for the same frame, so a control must handle a whole tap in one
    // step.
    void Tap(Vec2 p, int id = 0) {
        h.engine().input().Push({PointerEvent::Type::Down, id, p});
        h.engine().input().Push({PointerEvent::Type::Up, id, p});
        h.Frames(1);
    }
    // The listener keeps the bare pointer to the counter, so that integer has to stay alive for as
    // long as the button can be clicked.
    static Button* MakeButton(Object& parent, const std::string& name, Vec2 at, int* clicks) {
        Object* o = Object::Create(name, &parent);
        o->SetAnchored(at);
        o->size = {200, 100};
        o->Add<Image>();
        auto* b = o->Add<Button>();
        b->AddListener([clicks] { ++*clicks; });
        return b;
    }
};

}  // namespace

TEST_F(UiFixture, TopmostControlTakesThePressAndCoversStopIt) {
    int under = 0, over = 0;
    Object* cover = nullptr;
    build = [&](Object& c) {
        MakeButton(c, "under", {0, 0}, &under);
        MakeButton(c, "over", {50, 0}, &over);
        cover = Object::Create("cover", &c);
        cover->size = {1080, 400};
        cover->SetAnchored({0, 600});
        cover->Add<Image>()->blocksPointer = true;
    };
    Load();
    // The lower button spans x from -100 to 100 and the upper one from -50 to 150. So 60 lies on
    // both, and -90 further down only on the lower one.
    Tap(At(60, 0));  // where both overlap: the later sibling is on top
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap(At(-90, 0));  // only the first
    EXPECT_EQ(under, 1);

    cover->SetAnchored({0, 0});  // now the cover lies over both
    Tap(At(60, 0));
    // The sum is still the one click each from before, so the cover let neither button have this
    // press.
    EXPECT_EQ(over + under, 2);
    cover->SetActive(false);
    Tap(At(60, 0));
    EXPECT_EQ(over, 2);
}

TEST_F(UiFixture, ReleaseOutsideOrOnDisabledButtonDoesNotClick) {
    int clicks = 0;
    Button* b = nullptr;
    build = [&](Object& c) { b = MakeButton(c, "b", {0, 0}, &clicks); };
    Load();
    h.engine().input().Push({PointerEvent::Type::Down, 0, At(0, 0)});
    // The press began on the button, but the release at (400, 400) is outside it, and a click
    // needs both.
    h.engine().input().Push({PointerEvent::Type::Up, 0, At(400, 400)});
    h.Frames(1);
    EXPECT_EQ(clicks, 0);
    b->interactable = false;
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 0);
    b->interactable = true;
    b->object().SetLocalScale(Vec3::Zero());  // a panel scaled out takes no presses
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiFixture, DragOnAScrollViewChildScrollsInsteadOfClicking) {
    int clicks = 0;
    Object* content = nullptr;
    ScrollView* view = nullptr;
    build = [&](Object& c) {
        Object* v = Object::Create("view", &c);
        v->size = {1080, 600};
        view = v->Add<ScrollView>();
        content = Object::Create("content", v);
        view->content = content;
        MakeButton(*content, "entry", {0, 0}, &clicks);
    };
    Load();
    auto& in = h.engine().input();
    in.Push({PointerEvent::Type::Down, 3, At(0, 0)});
    // The press lands on the button, and the move of 150 pixels hands it over to the scroll view.
    // The release later on therefore ends a drag and does not click.
    in.Push({PointerEvent::Type::Move, 3, At(150, 0)});
    h.Frames(1);
    EXPECT_TRUE(view->dragging());
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 75) << "elastic: half the pull past the bound";
    in.Push({PointerEvent::Type::Up, 3, At(150, 0)});
    h.Run(1.0);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0) << "springs back";
}

TEST_F(UiFixture, OnOffSliderFlipsOnEachTap) {
    Slider* s = nullptr;
    std::vector<float> seen;
    build = [&](Object& c) {
        Object* o = Object::Create("slider", &c);
        o->size = {300, 80};
        s = o->Add<Slider>();
        s->wholeNumbers = true;
        s->AddListener([&](float v) { seen.push_back(v); });
    };
    Load();
    // The spot is in the left part of the slider, where a value taken from the position would be
    // nearer 0. The first tap still gives 1, and the same tap again gives 0, so it is the state
    // that flips.
    Tap(At(-100, 0));
    Tap(At(-100, 0));
    EXPECT_EQ(seen, (std::vector<float>{1, 0}));
}

TEST_F(UiFixture, JoystickFollowsPointerAndSeatStickAndHonoursTheLock) {
    Joystick* j = nullptr;
    int drags = 0, ends = 0;
    build = [&](Object& c) {
        Object* o = Object::Create("joy", &c);
        o->size = {200, 200};
        j = o->Add<Joystick>();
        j->seat = 2;
        j->onDragHandler = [&] { ++drags; };
        j->onEndDragHandler = [&] { ++ends; };
    };
    Load();
    auto& in = h.engine().input();
    // The stick is 200 wide, so its rim is 100 from the centre and a press 50 to the right reads
    // 0.5.
    in.Push({PointerEvent::Type::Down, 7, At(50, 0)});
    h.Frames(1);
    EXPECT_FLOAT_EQ(j->Horizontal(), 0.5f);
    EXPECT_EQ(drags, 1);
    // 300 upwards is three times the radius and must read 1 rather than 3.
    in.Push({PointerEvent::Type::Move, 7, At(0, 300)});
    h.Frames(1);
    EXPECT_FLOAT_EQ(j->Vertical(), 1.0f) << "clamped to the rim";
    // Letting go puts the stick back to zero and calls the end handler once.
    in.Push({PointerEvent::Type::Up, 7, At(0, 300)});
    h.Frames(1);
    EXPECT_EQ(j->value(), Vec2{});
    EXPECT_EQ(ends, 1);

    // The joystick was given seat 2, so the stick held for that seat drives it without any
    // pointer.
    in.HoldStick(2, {-1, 0});
    h.Frames(1);
    EXPECT_FLOAT_EQ(j->Horizontal(), -1);
    EXPECT_EQ(drags, 2);
    // The lock is set while the stick is held. The release then neither resets the value nor calls
    // the end handler, and ends stays at the one from the pointer.
    j->isLockJoy = true;  // locked while held: the release changes nothing
    in.ReleaseStick(2);
    h.Frames(1);
    EXPECT_FLOAT_EQ(j->Horizontal(), -1);
    EXPECT_EQ(ends, 1);
}
