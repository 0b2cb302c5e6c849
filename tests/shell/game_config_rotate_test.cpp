/*
 * Checks two shell components inside the test harness's engine. GameConfig must give a speed that
 * follows the screen height before, during and after the scene that holds its instance, while
 * Rotate must turn its object by the time that has run.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "shell/game_config.h"
#include "shell/rotate.h"

using engine::Object;
using Scuffleton::GameConfig;

namespace {
engine::EngineSettings Screen(int w, int hgt) {
    engine::EngineSettings s;
    s.screenWidth = w;
    s.screenHeight = hgt;
    return s;
}
}  // namespace

TEST(GameConfig, SpeedIsATenthOfTheScreenHeightAndOutlivesItsScene) {
    struct Case {
        int w, h;
        float speed;
    };
    for (Case c : {Case{1080, 1920, 192}, Case{720, 1280, 128}}) {
        SCOPED_TRACE(c.h);
        // The configuration is static and shared between tests, so it is cleared before each case
        // and once more at the end.
        GameConfig::Reset();
        testing_support::EngineHarness h(Screen(c.w, c.h));
        // Before anything is published the speed already follows the screen.
        EXPECT_FLOAT_EQ(GameConfig::SpeedMovePlayer(), c.speed);
        // Set when LoadScene runs the builder, and not used after MainMenu replaces that scene.
        GameConfig* config = nullptr;
        h.engine().RegisterScene("Game1", [&](Object& canvas) {
            config = Object::Create("GameConfig", &canvas)->Add<GameConfig>();
        });
        h.engine().RegisterScene("MainMenu", [](Object&) {});
        h.engine().LoadScene("Game1");
        EXPECT_FLOAT_EQ(config->speedMovePlayer, c.speed);
        EXPECT_EQ(GameConfig::Instance.get(), config);
        EXPECT_EQ(config->AdmobId, GameConfig::BuildAdmobId());
        // Finding the prefix at position 0 tests that the string starts with it.
        EXPECT_EQ(config->AdmobId.rfind("ca-app-pub-", 0), 0u);

        h.engine().LoadScene("MainMenu");
        EXPECT_FALSE(GameConfig::Instance);
        EXPECT_FLOAT_EQ(GameConfig::SpeedMovePlayer(), c.speed);
    }
    GameConfig::Reset();
}

TEST(Rotate, SpinsAHundredDegreesASecondAboutTheVerticalAxis) {
    testing_support::EngineHarness h;
    Object* spinner = nullptr;
    h.engine().RegisterScene("A", [&](Object& canvas) {
        spinner = Object::Create("spinner", &canvas);
        spinner->SetLocalEuler({0, 30, 0});
        spinner->Add<Scuffleton::Rotate>();
    });
    h.engine().LoadScene("A");
    h.Run(1.0);
    // Starting at 30, one second at 100 degrees per second gives 130; the tolerance absorbs
    // rounding summed over the frames.
    EXPECT_NEAR(spinner->localEuler().y, 130.0f, 1e-3);
    EXPECT_FLOAT_EQ(spinner->localEuler().x, 0.0f);
    EXPECT_FLOAT_EQ(spinner->localEuler().z, 0.0f);
    EXPECT_NEAR(spinner->Get<Scuffleton::Rotate>()->angle.y, 130.0f, 1e-3);
}
