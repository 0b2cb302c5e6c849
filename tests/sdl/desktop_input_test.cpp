/*
 * Feeds hand-built SDL events to a DesktopInput and checks what arrives in the Input behind it:
 * pointer events, stick holds, back requests and focus. Feed stands for one frame: it handles a
 * batch of events in order and then calls Update once, so what sits in one batch or in two can
 * change the result. ExpectPointers empties the pointer queue as it checks, so the next check sees
 * only later events. State in both objects carries over between the Feeds of one test.
 */
#include "platform/sdl/desktop_input.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::sdl;
using Type = PointerEvent::Type;

namespace {

// Coordinates are window pixels with y down, as SDL reports them, while the expected pointers are
// screen pixels with y up. The defaults give a left button on an ordinary mouse, with a `which`
// that differs from SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window, not pixels: (0.5, 0.5) in the 1080x960 window is
// pixel (540, 480). The default touch id only has to differ from SDL_MOUSE_TOUCHID, which marks
// touches made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A 1080x960 window showing the 1080x1920 screen at half size between bars 270 wide.
class DesktopInputTest : public ::testing::Test {
  protected:
    // The box covers x 270 to 810 over the full height, and a screen pixel is half a window pixel.
    // Window point (600, 300) therefore becomes ((600 - 270) * 2, (960 - 300) * 2) = (660, 1320).
    DesktopInputTest() { desk.SetView(FitScreen(1080, 960, 1080, 1920), 1080, 960); }
    void Feed(std::initializer_list<SDL_Event> events) {
        for (auto& e : events) desk.Handle(e);
        desk.Update();
    }
    void ExpectPointers(std::vector<PointerEvent> expected) {
        auto got = input.TakePointerEvents();
        // A failed ASSERT leaves only this helper, not the test that called it. That is enough to
        // keep the loop from reading past the shorter list.
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].type, expected[i].type) << i;
            EXPECT_EQ(got[i].id, expected[i].id) << i;
            EXPECT_NEAR(got[i].pos.x, expected[i].pos.x, 0.01) << i;
            EXPECT_NEAR(got[i].pos.y, expected[i].pos.y, 0.01) << i;
        }
    }

    // Must stay declared before desk, which is built on it: members are constructed in this order
    // and destroyed in reverse.
    Input input;
    DesktopInput desk{input};
};

TEST_F(DesktopInputTest, MouseIsPointerZeroAndMovesOnlyWhilePressed) {
    Feed({MouseMotion(400, 400), MouseButton(SDL_MOUSEBUTTONDOWN, 540, 480), MouseMotion(600, 300),
          MouseButton(SDL_MOUSEBUTTONUP, 610, 290), MouseMotion(620, 280)});
    ExpectPointers(
        {{Type::Down, 0, {540, 960}}, {Type::Move, 0, {660, 1320}}, {Type::Up, 0, {680, 1340}}});

    // Other buttons, presses on the bars and the mouse events SDL makes from touches do nothing.
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 540, 480, 0, SDL_BUTTON_RIGHT),
          MouseButton(SDL_MOUSEBUTTONDOWN, 100, 480), MouseMotion(540, 480),
          MouseButton(SDL_MOUSEBUTTONUP, 540, 480)});
    // A touch already arrives as finger events, so taking SDL's mouse copy of it as well would
    // press twice for one touch.
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 540, 480, SDL_TOUCH_MOUSEID),
          MouseMotion(560, 480, SDL_TOUCH_MOUSEID),
          MouseButton(SDL_MOUSEBUTTONUP, 560, 480, SDL_TOUCH_MOUSEID)});
    ExpectPointers({});
}

TEST_F(DesktopInputTest, EachFingerIsItsOwnPointer) {
    Feed({Finger(SDL_FINGERDOWN, 55, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 56, 0.25f, 1.0f),
          Finger(SDL_FINGERMOTION, 56, 0.5f, 0.75f), Finger(SDL_FINGERUP, 55, 0.5f, 0.25f),
          Finger(SDL_FINGERDOWN, 57, 0.5f, 0.5f)});
    // Finger pointers are numbered from 100, clear of the mouse's 0. Finger 55 gets 100 and 56
    // gets 101; once 55 lifts, its number is free and finger 57 takes it. A y of 1.0 is the bottom
    // edge, which is screen y 0.
    ExpectPointers({{Type::Down, 100, {540, 960}},
                    {Type::Down, 101, {0, 0}},
                    {Type::Move, 101, {540, 480}},
                    {Type::Up, 100, {540, 1440}},
                    {Type::Down, 100, {540, 960}}});

    // Touches that SDL makes from the mouse, fingers on the bars, and fingers never seen down.
    Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
          Finger(SDL_FINGERDOWN, 2, 0.05f, 0.5f), Finger(SDL_FINGERMOTION, 2, 0.5f, 0.5f),
          Finger(SDL_FINGERUP, 99, 0.5f, 0.5f)});
    // Finger 2 goes down at 0.05 * 1080 = pixel 54, left of the box that begins at 270. Sliding to
    // the middle later does not turn it into a press.
    ExpectPointers({});
}

TEST_F(DesktopInputTest, KeyboardSeatsHoldAndReleaseTheirSticks) {
    const float d = std::sqrt(0.5f);
    // The steps build on each other, because a key stays down until its own KEYUP. W and D give
    // the unit diagonal, S then cancels W and leaves (1, 0), and A cancels D as well. `held` tells
    // a stick whose keys cancel out from one that has been let go, though both read (0, 0).
    struct Step {
        SDL_Event key;
        bool held;
        Vec2 v;
    } steps[] = {
        {Key(SDL_KEYDOWN, SDL_SCANCODE_W), true, {0, 1}},
        {Key(SDL_KEYDOWN, SDL_SCANCODE_D), true, {d, d}},
        {Key(SDL_KEYDOWN, SDL_SCANCODE_D, true), true, {d, d}},
        {Key(SDL_KEYDOWN, SDL_SCANCODE_S), true, {1, 0}},
        {Key(SDL_KEYDOWN, SDL_SCANCODE_A), true, {0, 0}},  // all cancel, still held
        {Key(SDL_KEYUP, SDL_SCANCODE_W), true, {0, -1}},
        {Key(SDL_KEYUP, SDL_SCANCODE_A), true, {d, -d}},
        {Key(SDL_KEYUP, SDL_SCANCODE_S), true, {1, 0}},
        {Key(SDL_KEYUP, SDL_SCANCODE_D), false, {0, 0}},
    };
    for (auto& s : steps) {
        Feed({s.key});
        auto& stick = input.Stick(1);
        EXPECT_EQ(stick.held, s.held) << SDL_GetScancodeName(s.key.key.keysym.scancode);
        EXPECT_NEAR(stick.value.x, s.v.x, 1e-5) << SDL_GetScancodeName(s.key.key.keysym.scancode);
        EXPECT_NEAR(stick.value.y, s.v.y, 1e-5) << SDL_GetScancodeName(s.key.key.keysym.scancode);
    }

    Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_KP_4), Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT)});
    EXPECT_EQ(input.Stick(4).value, (Vec2{-1, 0}));
    EXPECT_EQ(input.Stick(2).value, (Vec2{-1, 0}));
    EXPECT_FALSE(input.Stick(1).held);
    EXPECT_FALSE(input.Stick(3).held);
}

TEST_F(DesktopInputTest, OnlyChangesReachTheSticksSoScriptedHoldsStay) {
    input.HoldStick(3, {0, 1});
    // Update runs even without events. Finding no key down must not release a stick that something
    // else holds.
    Feed({});
    EXPECT_TRUE(input.Stick(3).held);
    Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_I), Key(SDL_KEYUP, SDL_SCANCODE_I)});
    EXPECT_TRUE(input.Stick(3).held) << "pressed and let go within one frame: no change";
    // L is down when one Update runs and up at the next, so both are changes. The second one
    // releases the stick, and the scripted hold ends with it.
    Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_L)});
    Feed({Key(SDL_KEYUP, SDL_SCANCODE_L)});
    EXPECT_FALSE(input.Stick(3).held);
}

TEST_F(DesktopInputTest, EscIsBackOncePerPress) {
    Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true)});
    EXPECT_TRUE(input.TakeBack());
    EXPECT_FALSE(input.TakeBack());
    Feed({Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE)});
    EXPECT_FALSE(input.TakeBack());
}

TEST_F(DesktopInputTest, LosingFocusLetsGoOfEverything) {
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 540, 480), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f),
          Key(SDL_KEYDOWN, SDL_SCANCODE_UP)});
    // Takes the two Down events out of the queue, so that the check after the focus loss sees only
    // the Ups.
    input.TakePointerEvents();
    ASSERT_TRUE(input.Stick(2).held);

    Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(input.focused());
    EXPECT_TRUE(input.TakeFocusChange());
    EXPECT_FALSE(input.Stick(2).held);
    // The window event carries no position, so each Up comes at the place where its pointer was
    // last seen: the finger at (0.5, 0.25) is pixel (540, 240), which is screen (540, 1440).
    ExpectPointers({{Type::Up, 0, {540, 960}}, {Type::Up, 100, {540, 1440}}});

    // Nothing is left pressed: the release that comes later is not a second Up.
    Feed({Window(SDL_WINDOWEVENT_FOCUS_GAINED), MouseButton(SDL_MOUSEBUTTONUP, 540, 480),
          Finger(SDL_FINGERUP, 5, 0.5f, 0.25f)});
    EXPECT_TRUE(input.focused());
    ExpectPointers({});
}

// A minimised window or a page in a background tab may keep its focus; hiding it must still
// pause the play.
TEST_F(DesktopInputTest, HidingTheWindowLosesFocus) {
    Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_UP)});
    Feed({Window(SDL_WINDOWEVENT_HIDDEN)});
    EXPECT_FALSE(input.focused());
    EXPECT_TRUE(input.TakeFocusChange());
    EXPECT_FALSE(input.Stick(2).held);
    // Being shown is enough to bring the focus back; no FOCUS_GAINED event is fed here.
    Feed({Window(SDL_WINDOWEVENT_SHOWN)});
    EXPECT_TRUE(input.focused());
}

}  // namespace
