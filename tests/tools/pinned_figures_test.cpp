#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/sim_command.h"
#include "app/sim_workers.h"

using namespace Scuffleton::Sim;

namespace {

// One line per match: how it ended, its length to the last bit, and what became of each seat
// (- absent, x out, s survived, W won).
std::string Describe(const MatchRecord& r) {
    std::string seats;
    for (auto& s : r.seats) seats += !s.present ? '-' : s.won ? 'W' : s.survived ? 's' : 'x';
    char length[32];
    std::snprintf(length, sizeof length, "%.17g", r.length);
    return r.scene + "#" + std::to_string(r.index) + " " + EndName(r.end) + " " + length + " " +
           seats + (r.shownWin ? " win" : " lose");
}

std::vector<std::string> Play(Seats seats, int level, int matches) {
    SimOptions o;
    o.games = PlayableGames();
    o.matches = matches;
    o.seed = 1;
    o.seats = seats;
    o.level = level;
    RunOutcome run = RunMatches(PlanMatches(o), 1);
    EXPECT_TRUE(run.ok) << run.error;
    std::vector<std::string> lines;
    for (auto& r : run.records) lines.push_back(Describe(r));
    return lines;
}

}  // namespace

// Engine work that is meant to leave play as it was (speed-ups above all) must keep these
// matches exactly as they are. A change that alters outcomes on purpose updates them here.
TEST(PinnedFigures, FourBots) {
    const std::vector<std::string> expected = {
        "Game1#0 survivor 14.883334109559655 Wxxx win",
        "Game1#1 survivor 12.483333984389901 xxWx win",
        "Game2#0 survivor 10.883333900943398 Wxxx win",
        "Game2#1 survivor 37.933335311710835 Wxxx win",
        "Game3#0 none-left 4.6500002425163984 xxxx win",
        "Game3#1 survivor 22.316667830571532 xWxx win",
        "Game4#0 clock 122.38333971612155 ssxx win",
        "Game4#1 clock 122.38333971612155 xxss win",
        "Game5#0 survivor 18.266667619347572 xxWx lose",
        "Game5#1 survivor 97.416671747341752 xxWx lose",
        "Game6#0 survivor 14.966667447239161 xWxx lose",
        "Game6#1 survivor 11.883333953097463 xxWx lose",
        "Game7#0 survivor 46.650002432987094 xWxx lose",
        "Game7#1 survivor 31.31666829995811 Wxxx lose",
        "Game8#0 survivor 24.516667945310473 xWxx lose",
        "Game8#1 survivor 9.6166671682149172 xxWx lose",
    };
    EXPECT_EQ(Play({"BOT", "BOT", "BOT", "BOT"}, 0, 2), expected);
}

TEST(PinnedFigures, APersonAnEmptySeatAndFasterBots) {
    const std::vector<std::string> expected = {
        "Game1#0 survivor 12.466667316854 W-xx win",
        "Game2#0 survivor 13.86666738986969 W-xx win",
        "Game3#0 survivor 6.70000034943223 W-xx win",
        "Game4#0 other 2.7166668083518744 x-ss lose",
        "Game5#0 other 10.016667189076543 x-ss lose",
        "Game6#0 survivor 5.9500003103166819 W-xx win",
        "Game7#0 other 3.9333335384726524 x-ss lose",
        "Game8#0 other 2.9166668187826872 x-ss lose",
    };
    EXPECT_EQ(Play({"PLAYER", "NONE", "BOT", "BOT"}, 50, 1), expected);
}
