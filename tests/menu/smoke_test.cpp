/*
 * Loads the main menu and two game scenes in a bare harness and saves a picture of each view under
 * a fixed folder in /tmp. Only the saving is checked: the results of the clicks are ignored, so a
 * click that misses shows up in the pictures and not as a failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game_fixture.h"
#include "menu/menu_manager.h"
#include "platform/sdl/screenshot.h"

TEST(MenuSmoke, Shots) {
    testing_support::GameHarness h(false);
    h.Load("MainMenu");
    h.Run(1.0);
    std::string err;
    ASSERT_TRUE(engine::sdl::SaveScreenshot(h.engine(), "/tmp/menu-shots/list.png", &err)) << err;
    h.Click("btnBack");
    h.Run(0.5);
    ASSERT_TRUE(engine::sdl::SaveScreenshot(h.engine(), "/tmp/menu-shots/home.png", &err)) << err;
    h.Click("btnAdvanture");
    h.Run(0.6);
    ASSERT_TRUE(engine::sdl::SaveScreenshot(h.engine(), "/tmp/menu-shots/adv.png", &err)) << err;
    h.Click("btnCloseAdvanture");
    h.Click("btnSetting");
    h.Run(0.6);
    ASSERT_TRUE(engine::sdl::SaveScreenshot(h.engine(), "/tmp/menu-shots/settings.png", &err)) << err;
    h.Load("Game1");
    h.Run(1.0);
    ASSERT_TRUE(engine::sdl::SaveScreenshot(h.engine(), "/tmp/menu-shots/seat.png", &err)) << err;
    h.Load("Game3");
    h.Run(1.0);
    ASSERT_TRUE(engine::sdl::SaveScreenshot(h.engine(), "/tmp/menu-shots/soon.png", &err)) << err;
}
