/*
 * Feeds SDL events from virtual pads into the desktop input and checks which seat's stick moves in
 * the shared Input. The helpers change a pad's state and then pump, so a test can look at the
 * result on its next line. Plug has to come before Axis or Button, since they find the pad by the
 * instance id it returns.
 */
#include <gtest/gtest.h>

#include "platform/sdl/desktop_input.h"
#include "virtual_pad.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// SDL's virtual game controllers stand in for real pads: no device and no display needed.
class ControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        desk.SetView(FitScreen(540, 960, 1080, 1920), 540, 960);
    }
    void TearDown() override {
        for (int index : attached) SDL_JoystickDetachVirtual(index);
        // Lets the input handle the removals while the controller subsystem is still running.
        Pump();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Plugs in a pad; returns its instance id.
    SDL_JoystickID Plug() {
        int index = AttachVirtualPad();
        EXPECT_GE(index, 0) << SDL_GetError();
        attached.push_back(index);
        // Device indices can shift as pads come and go, while the instance id stays with the pad,
        // so tests hold on to the id.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        Pump();
        return id;
    }
    void Unplug(SDL_JoystickID id) {
        for (size_t i = 0; i < attached.size(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(attached[i]) == id) {
                SDL_JoystickDetachVirtual(attached[i]);
                attached.erase(attached.begin() + long(i));
                break;
            }
        Pump();
    }
    void Axis(SDL_JoystickID id, SDL_GameControllerAxis axis, Sint16 value) {
        // SDL finds a joystick by instance id only once it has been opened, so the pump in Plug
        // must already have let the input open the pad.
        SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(id), axis, value);
        Pump();
    }
    void Button(SDL_JoystickID id, SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(id), button, down);
        Pump();
    }
    void Pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) desk.Handle(e);
        // Runs once the queue is empty, so it works from the state left by all the events.
        desk.Update();
    }

    Input input;
    DesktopInput desk{input};
    std::vector<int> attached;
};

TEST_F(ControllerTest, APadDrivesTheFirstFreeSeatUntilUnplugged) {
    SDL_Event w{};
    w.type = SDL_KEYDOWN;
    w.key.keysym.scancode = SDL_SCANCODE_W;
    // Handed over directly, without SDL's queue. No key release follows, so seat 1 stays held to
    // the end of the test.
    desk.Handle(w);  // someone holds seat 1 on the keyboard
    SDL_JoystickID pad = Plug();
    EXPECT_EQ(desk.controllerSeats().SeatOf(pad), 2);

    Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_TRUE(input.Stick(2).held);
    EXPECT_NEAR(input.Stick(2).value.x, 1, 1e-3);
    // 3000 of 32767 is about 0.09 of full tilt.
    Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 3000);
    EXPECT_FALSE(input.Stick(2).held) << "inside the dead zone the stick is let go";
    Button(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    // Down on the pad is negative y, as y grows upwards here.
    EXPECT_EQ(input.Stick(2).value, (Vec2{0, -1}));

    Unplug(pad);
    EXPECT_FALSE(input.Stick(2).held) << "an unplugged pad lets go of its seat";
    EXPECT_EQ(desk.controllerSeats().SeatOf(pad), 0);
    EXPECT_TRUE(input.Stick(1).held) << "the keyboard seat is untouched";
}

TEST_F(ControllerTest, StartIsBack) {
    SDL_JoystickID pad = Plug();
    Button(pad, SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(input.TakeBack());
    Button(pad, SDL_CONTROLLER_BUTTON_START, false);
    // The first TakeBack used up the press, and letting the button go must not count as another.
    EXPECT_FALSE(input.TakeBack());
}

}  // namespace
