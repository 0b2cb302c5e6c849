#include <gtest/gtest.h>

#include "game_fixture.h"

// A bots-only match from Play to the result: it ends, the same way for the same seed, and
// with four bots the result is a loss (a bot survivor) or a win without a name (time out).
TEST(EnemiesBotsMatch, EndsTheSameWayForTheSameSeed) {
    auto play = [](std::uint64_t seed) {
        nlohmann::json r = testing_support::PlayBotsMatch("Game8", seed);
        EXPECT_FALSE(r.is_null()) << "no result";
        EXPECT_TRUE(r["win"] == false || r["winner"].is_null()) << r.dump();
        return r.dump();
    };
    EXPECT_EQ(play(5), play(5));
}
