/*
 * Moves a focus over a small scene with navigation keys and checks which control holds it and what
 * a press does. The fixture builds the scene; its Nav method queues one key for a seat and steps a
 * frame, since input takes effect when a frame runs. Focused then gives the name of the control,
 * and the click counters show whether a press got through to a button.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"

using namespace engine;

namespace {

// A 3 x 2 grid of buttons, a switch below it, and a panel that can cover the top row.
//    a  b  c
//    d  e  f
//     switch
struct FocusFixture : ::testing::Test {
    testing_support::EngineHarness h;
    std::map<std::string, int> clicks;
    std::map<std::string, Button*> buttons;
    Slider* toggle = nullptr;
    Object* cover = nullptr;
    Joystick* stick = nullptr;

    void SetUp() override {
        UiSystem::Ensure();
        h.engine().RegisterScene("T", [this](Object& c) {
            const char* names[6] = {"a", "b", "c", "d", "e", "f"};
            for (int i = 0; i < 6; ++i) {
                Object* o = Object::Create(names[i], &c);
                // The remainder picks the column and the quotient the row. For i = 4, button e,
                // that is column 1 and row 1, which gives (0, 0), the middle of the bottom row.
                o->SetAnchored({-300.0f + 300.0f * float(i % 3), 300.0f - 300.0f * float(i / 3)});
                o->size = {200, 100};
                o->Add<Image>();
                auto* b = o->Add<Button>();
                // The name is copied into the listener, because the array and the loop variable
                // are gone by the time a button is clicked.
                b->AddListener([this, n = std::string(names[i])] { ++clicks[n]; });
                buttons[names[i]] = b;
            }
            Object* s = Object::Create("switch", &c);
            s->SetAnchored({0, -300});
            s->size = {200, 80};
            toggle = s->Add<Slider>();
            toggle->wholeNumbers = true;
            Object* j = Object::Create("stick", &c);
            j->SetAnchored({0, -700});
            j->size = {200, 200};
            stick = j->Add<Joystick>();
            // Starts inactive because an active joystick claims the keys for steering; only the
            // last test switches it on.
            j->SetActive(false);
            cover = Object::Create("cover", &c);
            cover->SetAnchored({0, 300});
            cover->size = {1080, 200};
            // The flag makes the image stop presses for what lies under it. At a height of 200
            // around y = 300 the cover spans 200 to 400, which takes in the top row and leaves the
            // bottom row free.
            cover->Add<Image>()->blocksPointer = true;
            cover->SetActive(false);
        });
        h.engine().LoadScene("T");
    }
    const FocusNavigator& Focus() { return h.engine().GetSystem<UiSystem>()->focus(); }
    std::string Focused() {
        auto* f = Focus().focused();
        // A control can hold the focus while the focus is hidden. That counts as none here, so an
        // empty result does not mean that the navigator has forgotten its place.
        return f && Focus().shown() ? f->object().name : "";
    }
    // Inside the fixture this method hides the enum of the same name, so the type needs its
    // namespace. Nav::Down still works in the tests, as a name before :: is looked up among types
    // and namespaces only.
    void Nav(engine::Nav n, int seat = 0) {
        h.engine().input().PressNav(n, seat);
        h.Frames(1);
    }
};

}  // namespace

TEST_F(FocusFixture, FirstPressShowsTheFocusThenDirectionsMoveItToTheNearestControl) {
    EXPECT_EQ(Focused(), "") << "nothing is drawn before keys are used";
    Nav(Nav::Down);
    EXPECT_EQ(Focused(), "a") << "the first press only shows the focus, in reading order";
    struct Step {
        engine::Nav nav;
        const char* to;
    };
    // The third Right finds nothing beyond c and leaves the focus there instead of wrapping round.
    // The other steps go down through the switch and back up to a.
    const Step steps[] = {{Nav::Right, "b"}, {Nav::Right, "c"}, {Nav::Right, "c"},
                          {Nav::Down, "f"},  {Nav::Left, "e"},  {Nav::Down, "switch"},
                          {Nav::Up, "e"},    {Nav::Up, "b"},    {Nav::Left, "a"}};
    for (const Step& s : steps) {
        Nav(s.nav);
        EXPECT_EQ(Focused(), s.to);
    }
    EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
    Nav(Nav::Press);
    EXPECT_EQ(clicks["a"], 1);
}

TEST_F(FocusFixture, PressWorksTheFocusedControlAndSkipsWhatATapCouldNotReach) {
    buttons["e"]->interactable = false;
    // Without this flag the first press would show the focus on a, the first in reading order.
    buttons["c"]->focusFirst = true;
    Nav(Nav::Press);
    EXPECT_EQ(Focused(), "c") << "a panel's main action takes the focus first";
    EXPECT_TRUE(clicks.empty());
    Nav(Nav::Down);
    Nav(Nav::Left);
    EXPECT_EQ(Focused(), "d") << "the disabled button is passed over";
    // The switch is the only control below the bottom row, so Down reaches it from d although it
    // is not straight below.
    Nav(Nav::Down);
    Nav(Nav::Press);
    EXPECT_EQ(toggle->value(), 1) << "a focused switch flips";
    Nav(Nav::Press);
    EXPECT_EQ(toggle->value(), 0);

    // A panel over the top row: what it covers cannot take the focus.
    cover->SetActive(true);
    h.Frames(1);
    // From the switch the first Up goes to d, since e is disabled. The other three find only
    // covered buttons and leave the focus there.
    for (int i = 0; i < 4; ++i) Nav(Nav::Up);
    EXPECT_EQ(Focused(), "d");
    buttons["c"]->object().SetActive(false);
    cover->SetActive(false);
    h.Frames(1);
    Nav(Nav::Up);
    EXPECT_EQ(Focused(), "a");
}

TEST_F(FocusFixture, APointerHidesTheFocusAndAFocusThatGoesAwayMovesOnByItself) {
    // The first key only shows the focus on a; it takes the second to move to b.
    Nav(Nav::Right);
    Nav(Nav::Right);
    EXPECT_EQ(Focused(), "b");
    buttons["b"]->object().SetActive(false);
    h.Frames(1);
    EXPECT_EQ(Focused(), "a") << "keys in use: the focus reappears on what is left";
    // The spot is near a corner of the screen, away from all controls, so the tap hides the focus
    // without clicking anything.
    h.engine().input().Push({PointerEvent::Type::Down, 1, {10, 10}});
    h.engine().input().Push({PointerEvent::Type::Up, 1, {10, 10}});
    h.Frames(1);
    EXPECT_EQ(Focused(), "") << "a mouse or finger user sees no ring";
    Nav(Nav::Press);
    EXPECT_TRUE(clicks.empty()) << "the first key after the pointer only shows the focus again";
}

TEST_F(FocusFixture, ASeatsOwnSidewaysKeysStepItsControlAndSteeringKeysAreNotMenuMoves) {
    int back = 0;
    // Ties e to seat 3: that seat's Right clicks the button and its Left calls onStepBack,
    // wherever the focus is.
    buttons["e"]->seat = 3;
    buttons["e"]->onStepBack = [&] { ++back; };
    // This is also the first key of the test. It brings up the focus on a, but unlike a first menu
    // key it is not used up by that, as e is clicked too.
    Nav(Nav::Right, 3);
    EXPECT_EQ(clicks["e"], 1) << "wherever the focus was";
    EXPECT_EQ(Focused(), "a") << "and the focus stays where it was";
    Nav(Nav::Left, 3);
    EXPECT_EQ(back, 1);
    // No button belongs to seat 2, so its key is an ordinary menu move.
    Nav(Nav::Right, 2);
    EXPECT_EQ(Focused(), "b") << "another seat's keys move the focus";
    Nav(Nav::Down, 3);
    EXPECT_EQ(Focused(), "e") << "up and down of the seat's keys move it as well";

    // With the joystick active, neither the move nor the press may reach the menu, so the click
    // count stays at the one from the start of the test.
    stick->object().SetActive(true);
    h.Frames(1);
    Nav(Nav::Left, 1);
    Nav(Nav::Press);
    EXPECT_EQ(Focused(), "e") << "while a joystick is in play the keys steer";
    EXPECT_EQ(clicks["e"], 1);
}
