#include <gtest/gtest.h>

#include "game_fixture.h"

// A bots-only match from Play to the result: it ends, the same way for the same seed, and
// with four bots the result is a loss (a bot survivor) or a win without a name (time out).
TEST(EnemiesBotsMatch, EndsTheSameWayForTheSameSeed) {
    auto play = [](std::uint64_t seed) {
        testing_support::GameHarness g(false, seed);
        g.Load("Game8");
        g.ChooseSeats({"BOT", "BOT", "BOT", "BOT"});
        EXPECT_TRUE(g.RunToResult(130));
        nlohmann::json r = g.Result();
        EXPECT_TRUE(r["win"] == false || r["winner"].is_null()) << r.dump();
        return r.dump() + " at " + std::to_string(g.engine().frameCount());
    };
    EXPECT_EQ(play(5), play(5));
}
