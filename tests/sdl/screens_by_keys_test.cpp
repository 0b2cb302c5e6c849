/*
 * Drives the real menu and seat panel with SDL key events and a virtual controller, and follows
 * which object has the visible focus. Input goes through DesktopInput into the engine's Input, and
 * the harness then runs frames so that the screens can react. Every step starts from the screen
 * and focus the last one left, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "menu/mode_player_controller.h"
#include "platform/sdl/desktop_input.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "virtual_pad.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// The game's own screens worked through the desktop's key and controller routing only: no
// pointer is ever pressed.
class ScreensByKeys : public ::testing::Test {
  protected:
    testing_support::GameHarness h{false};
    // Holds on to the engine's Input, so it must come after h and be destroyed before it.
    DesktopInput desk{h.engine().input()};

    void SetUp() override {
        h.Frames(1);
        h.Load("MainMenu");
    }
    // Press and release both come before the one Update, like a quick tap within a frame. A menu
    // has to react to that, even though it leaves the sticks unchanged.
    void Key(SDL_Scancode code) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.scancode = code;
            desk.Handle(e);
        }
        desk.Update();
        h.Frames(2);
    }
    std::string Focused() {
        auto& f = h.engine().GetSystem<UiSystem>()->focus();
        // Something can have the focus without it being shown, as before the first key. That gives
        // an empty name, just like no focus at all.
        return f.focused() && f.shown() ? f.focused()->object().name : "";
    }
    static bool Shown(const std::string& name) {
        Object* o = Object::Find(name);
        return o && o->activeInHierarchy();
    }
    // Counts from 0, so Seat(0) is the label of seat 1.
    static std::string Seat(int i) {
        auto& seats = Scuffleton::ModePlayerController::Instance->lstBtnModePlayer;
        return Scuffleton::ModePlayerController::SeatLabel(seats[size_t(i)])->text;
    }
};

}  // namespace

TEST_F(ScreensByKeys, FromTheMenuThroughTheSeatPanelToAResultAndAReplay) {
    // Only brings up the focus: the list is still open afterwards and no card has been started.
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(Shown("PanelList"));
    EXPECT_EQ(Focused(), "Game1") << "the first key shows where the focus is: the first card";
    Key(SDL_SCANCODE_RIGHT);
    Key(SDL_SCANCODE_S);  // another seat's keys move the focus just as well
    EXPECT_EQ(Focused(), "Game4");
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown("PanelList"));
    EXPECT_EQ(Focused(), "btnQuickGame") << "the home view shows its focus at once";
    Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_W);
    Key(SDL_SCANCODE_SPACE);
    ASSERT_TRUE(Shown("PanelList"));
    Key(SDL_SCANCODE_KP_ENTER);
    h.Frames(2);
    ASSERT_EQ(h.engine().sceneName(), "Game1");

    EXPECT_EQ(Focused(), "btnPlay");
    Key(SDL_SCANCODE_D);  // seat 1's own right key
    Key(SDL_SCANCODE_L);  // seat 3's
    Key(SDL_SCANCODE_J);  // and back
    Key(SDL_SCANCODE_KP_6);
    EXPECT_EQ(Seat(0), "BOT");
    // Nobody has touched seat 2, so its label serves as the starting value that seat 3 must be
    // back at after one step right and one left.
    EXPECT_EQ(Seat(2), Seat(1)) << "left undoes right";
    EXPECT_EQ(Focused(), "btnPlay") << "each sets their own seat; the focus waits on Play";
    Key(SDL_SCANCODE_UP);
    EXPECT_EQ(Focused(), "Seat 1");
    Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(h.RunToResult());
    h.Run(1);
    EXPECT_EQ(Focused(), "btnRePlay2") << "the result panel shows its focus at once";
    Key(SDL_SCANCODE_RETURN);
    h.Frames(2);
    EXPECT_EQ(h.engine().sceneName(), "Game1");
    EXPECT_TRUE(Shown("PanelModePlayer"));
    Key(SDL_SCANCODE_ESCAPE);
    h.Frames(2);
    EXPECT_EQ(h.engine().sceneName(), "MainMenu") << "Esc leaves the seat panel";
}

TEST_F(ScreensByKeys, AControllerWorksTheMenuWithItsDpadStickAAndB) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    int index = AttachVirtualPad();
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = nullptr;
    auto pump = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) desk.Handle(e);
        desk.Update();
        h.Frames(2);
        // SDL finds a joystick by instance id only once it is open, and opening it is left to desk
        // when it handles the device's arrival. The pointer is therefore null until the first pump
        // has passed that event on.
        if (!pad) pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    };
    // Press and release get a pump each, so the button is seen down for two frames before it comes
    // up.
    auto button = [&](SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(pad, b, 1);
        pump();
        SDL_JoystickSetVirtualButton(pad, b, 0);
        pump();
    };
    pump();
    ASSERT_NE(pad, nullptr);

    button(SDL_CONTROLLER_BUTTON_B);  // from the list back to the home view
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Focused(), "btnQuickGame");
    // A positive y is down in SDL. Two pumps run four frames with the stick held over, and the
    // focus may move only once in that time.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 30000);  // stick pushed down
    pump();
    pump();
    EXPECT_EQ(Focused(), "btnAdvanture") << "a stick held over is one move, not one a frame";
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    pump();
    button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Shown("panelAdvanture"));
    EXPECT_EQ(Focused(), "btnPlay");
    button(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Shown("panelAdvanture"));

    // The pump after detaching lets desk handle the removal while the controller subsystem is
    // still running. pad must not be used from here on.
    SDL_JoystickDetachVirtual(index);
    pump();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
