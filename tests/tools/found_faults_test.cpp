// Faults the monkey found, each shown on the real game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/monkey_invariants.h"
#include "game_fixture.h"
#include "match/game_manager_base.h"
#include "match/player_controll_base.h"
#include "platform/ads/ad_behaviour.h"
#include "platform/physics/collider.h"
#include "shell/scene_list.h"

using Scuffleton::GameManagerBase;

// Esc during the countdown froze the characters (colliders off) and the release step, which
// then still ran under the pause panel, set them moving without colliders: they walked through
// the walls and out of the arena, and the hazard could not touch them. The pause now holds the
// countdown; released after the resume, the characters collide.
TEST(FoundFaults, ReleasedAfterAPauseInTheCountdownTheCharactersStillCollide) {
    for (const char* scene : {"Game1", "Game2", "Game3"}) {
        bool built = false;
        for (auto& g : Scuffleton::MiniGameScenes()) built = built || (g.scene == scene && g.build);
        if (!built) continue;
        SCOPED_TRACE(scene);
        testing_support::GameHarness h(false, 2);
        Scuffleton::Monkey::InvariantChecker checker;
        h.engine().events().AddSink([&](const nlohmann::json& e) { checker.OnEvent(e); });
        h.Load(scene);
        h.ChooseSeats({"BOT", "BOT", "BOT", "BOT"});
        auto* gm = h.engine().canvas()->GetInChildren<GameManagerBase>();
        ASSERT_TRUE(gm);
        ASSERT_FALSE(gm->released());
        h.engine().input().PressBack();
        h.Frames(1);
        ASSERT_TRUE(gm->panelPause->activeSelf());
        EXPECT_FALSE(h.RunUntil([&] { return gm->released(); }, 5));
        h.engine().input().PressBack();
        ASSERT_TRUE(h.RunUntil([&] { return gm->released(); }, 4));
        for (auto& r : gm->lstTransPlayer) {
            auto* c = GameManagerBase::Character(r);
            ASSERT_TRUE(c);
            EXPECT_FALSE(c->isDead) << r->name;
            EXPECT_TRUE(c->collider()->enabled()) << r->name;
        }
        // Bots wander into every wall within half a minute; none gets through.
        for (int i = 0; i < 60 * 30 && !gm->decided(); ++i) {
            h.Frames(1);
            auto broken = checker.Check(Scuffleton::Monkey::CaptureState(h.engine(), std::nullopt));
            ASSERT_FALSE(broken) << broken->what << " " << broken->where;
        }
    }
}

// The ad settings file: a number too large for a double made the JSON reader throw an error
// the loader did not catch, and the game stopped.
TEST(FoundFaults, AnAdSettingsFileWithAHugeNumberIsRefusedWithAMessage) {
    auto path = std::filesystem::temp_directory_path() /
                ("scuffleton-ads-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"first": {"video": {"latency": 1e999}}})";
    engine::ads::AdBehaviour behaviour;
    std::string error;
    EXPECT_FALSE(engine::ads::LoadAdBehaviour(path.string(), behaviour, &error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_EQ(behaviour.first.video.latency, engine::ads::AdBehaviour{}.first.video.latency);
    std::filesystem::remove(path);
}
