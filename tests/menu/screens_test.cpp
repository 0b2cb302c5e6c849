/*
 * Walks through the menu and the seat panel with simulated clicks and pointer events, saving a PNG
 * at each stop. SetUp picks the output folder, Shot writes into it, and TearDown removes it unless
 * the environment named it. The test is one long walk, so each step relies on the screen that the
 * step before left open.
 */
#include <cstdlib>
#include <filesystem>

#include "menu_fixture.h"
#include "platform/sdl/screenshot.h"

using namespace menu_tests;

// Pictures of every menu view and of a seat panel, headless. They land in
// $SCUFFLETON_SCREENSHOT_DIR when it is set (to look at them), else in a temporary folder.
class MenuScreens : public MenuTest {
  protected:
    std::filesystem::path dir;
    bool keep = false;

    void SetUp() override {
        MenuTest::SetUp();
        if (const char* d = std::getenv("SCUFFLETON_SCREENSHOT_DIR")) {
            dir = d;
            keep = true;
        } else {
            // One folder per process: test runs side by side must not clear each other's.
            dir = std::filesystem::temp_directory_path() /
                  ("scuffleton-menu-screens-" + std::to_string(::getpid()));
        }
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        if (!keep) std::filesystem::remove_all(dir);
    }
    void Shot(const std::string& name) {
        std::string err;
        auto path = dir / (name + ".png");
        // A failed save ends only this helper; the walk goes on to the next picture.
        ASSERT_TRUE(engine::sdl::SaveScreenshot(h.engine(), path.string(), &err)) << err;
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << name;
    }
};

TEST_F(MenuScreens, EveryViewDraws) {
    EnterMenu();
    h.Run(0.5);
    Shot("menu_list");
    auto& input = h.engine().input();
    engine::Vec2 at = Centre("Game5");
    // Pointer 5 stays down while the picture is taken, so the list is caught still pulled 260 to
    // the right.
    input.Push({engine::PointerEvent::Type::Down, 5, at});
    input.Push({engine::PointerEvent::Type::Move, 5, at + engine::Vec2{60, 0}});
    input.Push({engine::PointerEvent::Type::Move, 5, at + engine::Vec2{260, 0}});
    h.Frames(2);
    Shot("menu_list_pulled");
    input.Push({engine::PointerEvent::Type::Up, 5, at + engine::Vec2{260, 0}});
    h.Run(1);
    ASSERT_TRUE(h.Click("btnBack"));
    h.Run(0.3);
    Shot("menu_home");
    ASSERT_TRUE(h.Click("btnAdvanture"));
    h.Run(0.12);
    Shot("menu_adventure_popping");
    h.Run(0.5);
    Shot("menu_adventure");
    ASSERT_TRUE(h.Click("btnCloseAdvanture"));
    ASSERT_TRUE(h.Click("btnSetting"));
    h.Run(0.15);
    Shot("menu_settings_popping");
    h.Run(0.5);
    Tap(Centre("soundSlider"));
    Shot("menu_settings");

    ASSERT_TRUE(h.Click("btnCloseSetting"));
    h.Run(0.6);
    ASSERT_TRUE(h.Click("btnQuickGame"));
    ASSERT_TRUE(h.Click("Game1"));
    h.Run(0.6);
    // From BOT, one click gives NONE and two give PLAYER, so the picture shows all three labels.
    ASSERT_TRUE(h.Click("Seat 2"));
    ASSERT_TRUE(h.Click("Seat 3"));
    ASSERT_TRUE(h.Click("Seat 3"));
    Shot("seat_panel");
    ASSERT_TRUE(h.Click("btnPlay"));
    // The panel's scale is still above zero 0.55 s after Play, so 0.45 s catches it closing.
    h.Run(0.45);
    Shot("seat_panel_closing");
}
