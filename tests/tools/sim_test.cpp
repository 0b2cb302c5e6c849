/*
 * Tests the match simulator from command line to printed figures. Options become a plan of
 * matches, the plan is played by one or more workers, and the resulting records are summed into
 * figures per mini-game and written as a table or JSON. The tests take these steps one at a time
 * with real or hand-made records, and the last one runs them together. What they guard above all
 * is that a seed fixes the records whatever the number of workers.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/sim_command.h"
#include "app/sim_report.h"
#include "app/sim_workers.h"

using namespace Scuffleton::Sim;

namespace {

// Lets EXPECT_EQ compare whole lists at once, order included; it covers just the fields that
// ToJson writes.
std::vector<nlohmann::json> AsJson(const std::vector<MatchRecord>& records) {
    std::vector<nlohmann::json> out;
    for (auto& r : records) out.push_back(ToJson(r));
    return out;
}

std::vector<MatchSetup> Plan(std::uint64_t seed, int matches,
                             Seats seats = {"BOT", "BOT", "BOT", "BOT"}) {
    SimOptions o;
    o.games = {"Game1"};
    o.matches = matches;
    o.seed = seed;
    o.seats = seats;
    return PlanMatches(o);
}

struct Parsed {
    // Empty when the command line was accepted and the run may go on, else the exit code.
    std::optional<int> exit;
    SimOptions options;
    std::string out, err;
};
Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "sim");
    // Filled only after the program name is in place, because inserting into args later would
    // leave these pointers dangling.
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    Parsed p;
    std::ostringstream out, err;
    p.exit = ParseSimCommandLine(int(argv.size()), argv.data(), &p.options, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

}  // namespace

// The figures are the records' sums, so records that match exactly mean figures that do.
TEST(Sim, RecordsDependOnTheSeedAloneNotOnTheWorkers) {
    // All three runs share this one plan, so the number of workers is the only thing that differs.
    auto plan = Plan(7, 6);
    RunOutcome one = RunMatches(plan, 1);
    RunOutcome two = RunMatches(plan, 2);
    RunOutcome four = RunMatches(plan, 4);
    ASSERT_TRUE(one.ok) << one.error;
    ASSERT_TRUE(two.ok) << two.error;
    ASSERT_TRUE(four.ok) << four.error;
    // Also fails if the records come back in another order, so the order in which workers finish
    // must not show.
    EXPECT_EQ(AsJson(one.records), AsJson(two.records));
    EXPECT_EQ(AsJson(one.records), AsJson(four.records));
    EXPECT_GT(two.peakMemoryKb, 0);

    // Every match is played to its result, each one differently.
    std::set<double> lengths;
    for (auto& r : one.records) {
        EXPECT_NE(r.end, End::Unfinished) << r.index;
        EXPECT_GT(r.length, 0);
        // A match that goes to the clock lasts a little over 120 s, such as the 122.38 s in the
        // pinned figures, so the bound leaves some room.
        EXPECT_LE(r.length, 125);
        lengths.insert(r.length);
    }
    // At least four different lengths among six matches: a few may agree, as two matches ended by
    // the clock can.
    EXPECT_GT(lengths.size(), 3u);

    RunOutcome other = RunMatches(Plan(8, 6), 2);
    ASSERT_TRUE(other.ok);
    EXPECT_NE(AsJson(one.records), AsJson(other.records));
}

TEST(Sim, AMatchReadsItsDecisionFromTheGame) {
    // Four bots: the guard's mini-game ends with one character standing, named the winner.
    MatchRecord r = PlayMatch({"Game1", 0, {"BOT", "BOT", "BOT", "BOT"}, 0, 11});
    ASSERT_EQ(r.end, End::LastSurvivor);
    // Four took part and one is left, so three are out.
    EXPECT_EQ(r.outs, 3);
    int winners = 0;
    for (auto& s : r.seats) {
        EXPECT_TRUE(s.present);
        winners += s.won;
        // With a last survivor, the one still standing is the winner, so the two flags must agree
        // in every seat.
        EXPECT_EQ(s.won, s.survived);
    }
    EXPECT_EQ(winners, 1);
    EXPECT_TRUE(r.shownWin);

    // An empty seat takes no part; a person who never moves is caught sooner or later.
    MatchRecord p = PlayMatch({"Game1", 0, {"PLAYER", "NONE", "BOT", "BOT"}, 0, 11});
    EXPECT_FALSE(p.seats[1].present);
    EXPECT_FALSE(p.seats[1].won);
    EXPECT_NE(p.end, End::Unfinished);
    // Three characters take part, so two outs at most means that somebody is still standing at the
    // end.
    EXPECT_LE(p.outs, 2);
}

TEST(Sim, SeedsAreSpreadPerMiniGameAndMatch) {
    std::set<std::uint64_t> seeds;
    for (const char* g : {"Game1", "Game2"})
        for (int i = 0; i < 100; ++i) seeds.insert(MatchSeed(1, g, i));
    // The set drops duplicates, so 200 proves that no two matches share a seed, within a mini-game
    // or across the two.
    EXPECT_EQ(seeds.size(), 200u);
    EXPECT_EQ(MatchSeed(5, "Game3", 9), MatchSeed(5, "Game3", 9));
    EXPECT_NE(MatchSeed(5, "Game3", 9), MatchSeed(6, "Game3", 9));
}

TEST(Sim, RecordsSurviveTheTripThroughAWorkersPipe) {
    MatchRecord r;
    r.scene = "Game4";
    r.index = 12;
    // The largest unsigned 64-bit value: it would be rounded if the seed passed through a double
    // on its way.
    r.seed = 18446744073709551615ull;
    r.end = End::Clock;
    // Needs all 17 significant digits, so a length written with fewer would come back different.
    r.length = 122.40000000000001;
    // Present and survived but not the winner, so a mix-up of the flags would show.
    r.seats[2] = {true, true, false};
    r.outs = 1;
    r.shownWin = true;
    MatchRecord back;
    // Goes through dump and parse, so the record really passes through text and not just through a
    // JSON object in memory.
    ASSERT_TRUE(FromJson(nlohmann::json::parse(ToJson(r).dump()), &back));
    EXPECT_EQ(ToJson(back), ToJson(r));
    EXPECT_EQ(back.length, r.length);
    // A record with fields missing is refused rather than filled up with defaults.
    EXPECT_FALSE(FromJson(nlohmann::json{{"scene", "Game1"}}, &back));
}

TEST(SimReport, FiguresAndTableFromKnownRecords) {
    auto rec = [](const std::string& scene, int index, End end, double length,
                  std::array<int, 4> state, bool win) {
        // state per seat: 0 absent, 1 out, 2 survived, 3 won
        MatchRecord r;
        r.scene = scene;
        r.index = index;
        r.end = end;
        r.length = length;
        r.shownWin = win;
        int present = 0, left = 0;
        for (size_t i = 0; i < 4; ++i) {
            r.seats[i] = {state[i] > 0, state[i] >= 2, state[i] == 3};
            present += state[i] > 0;
            left += state[i] >= 2;
        }
        // For {2, 2, 1, 0} three are present and two are left, which makes one out.
        r.outs = present - left;
        return r;
    };
    // Given out of order, as workers may hand them in.
    std::vector<MatchRecord> records = {
        rec("Game2", 1, End::Clock, 120, {2, 2, 1, 0}, true),
        rec("Game1", 2, End::LastSurvivor, 30, {1, 3, 1, 1}, true),
        rec("Game1", 0, End::LastSurvivor, 60, {3, 1, 1, 1}, true),
        rec("Game1", 1, End::Clock, 120, {2, 1, 2, 1}, true),
        rec("Game1", 3, End::Unfinished, 0, {0, 0, 0, 0}, false),
        rec("Game2", 0, End::NoneLeft, 60, {1, 1, 1, 0}, true),
    };
    // The list of names sets the order of the rows and gives Game3 a row although it has no
    // records.
    auto figures = Aggregate(records, {"Game1", "Game2", "Game3"});
    ASSERT_EQ(figures.size(), 3u);
    const GameFigures& g1 = figures[0];
    // The unfinished match counts here and in the shares of endings below, but not in the mean
    // length.
    EXPECT_EQ(g1.matches, 4);
    EXPECT_EQ(g1.unfinished, 1);
    // (60 + 120 + 30) / 3 = 70: the unfinished match is left out, or its 0 would pull the mean
    // down to 52.5.
    EXPECT_DOUBLE_EQ(g1.meanLength, 70);
    EXPECT_DOUBLE_EQ(g1.longest, 120);
    // One of the four matches went to the clock; the survivor share is likewise 2 of 4 and the
    // shown wins 3 of 4.
    EXPECT_DOUBLE_EQ(g1.clockShare, 0.25);
    EXPECT_DOUBLE_EQ(g1.survivorShare, 0.5);
    EXPECT_DOUBLE_EQ(g1.shownWinShare, 0.75);
    EXPECT_DOUBLE_EQ(g1.seats[0].winShare, 0.25);
    // Seat 1 survived two of the three matches it sat in. Its win share above is 1 of all 4, so
    // the two shares divide by different counts.
    EXPECT_DOUBLE_EQ(g1.seats[0].survivalShare, 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(g1.seats[3].winShare, 0);
    EXPECT_EQ(g1.seats[3].played, 3);
    // 3 + 3 + 2 out over 210 s.
    EXPECT_DOUBLE_EQ(g1.outsPerMinute, 8 / 3.5);

    const GameFigures& g2 = figures[1];
    EXPECT_EQ(g2.seats[3].played, 0);
    EXPECT_DOUBLE_EQ(g2.noneLeftShare, 0.5);
    EXPECT_DOUBLE_EQ(g2.seats[0].survivalShare, 0.5);
    EXPECT_EQ(figures[2].matches, 0);
    // No matches must give 0, not the result of dividing by zero.
    EXPECT_EQ(figures[2].meanLength, 0);

    std::ostringstream table;
    PrintTable(figures, table);
    std::istringstream lines(table.str());
    std::string header, game1, game2, game3;
    std::getline(lines, header);
    std::getline(lines, game1);
    std::getline(lines, game2);
    std::getline(lines, game3);
    for (const char* column : {"matches", "mean s", "max s", "clock", "survivor", "win 1",
                               "alive 4", "out/min", "unfinished"})
        EXPECT_NE(header.find(column), std::string::npos) << column;
    // Compares the full row, so a change to a column's width, order or rounding fails here; 8 /
    // 3.5 outs a minute shows as 2.29.
    EXPECT_EQ(
        game1,
        "Game1        4    70.0   120.0  25.0%    50.0%   0.0%   25.0%   25.0%    0.0%    0.0%"
        "   66.7%   33.3%   33.3%    0.0%    2.29          1");
    // A seat nobody sat in shows a dash.
    EXPECT_NE(game2.find("-"), std::string::npos);
    EXPECT_EQ(game3.substr(0, 13), "Game3        ");
}

TEST(SimCommandLine, GamesSeatsAndNumbers) {
    auto p = Parse({"--game", "Game1", "--game", "Game1", "--matches", "3", "--seed", "9",
                    "--seats", "bot,none,PLAYER,Bot", "--level", "50", "--jobs", "2", "--json"});
    ASSERT_FALSE(p.exit) << p.err;
    // A mini-game named twice is kept once, so it is not played double.
    EXPECT_EQ(p.options.games, std::vector<std::string>{"Game1"});
    EXPECT_EQ(p.options.matches, 3);
    EXPECT_EQ(p.options.seed, 9u);
    // Seat names are accepted in either case and stored in capitals.
    EXPECT_EQ(p.options.seats, (Seats{"BOT", "NONE", "PLAYER", "BOT"}));
    EXPECT_EQ(p.options.level, 50);
    EXPECT_EQ(p.options.jobs, 2);
    EXPECT_TRUE(p.options.json);

    // With no options given, every playable mini-game is chosen and there is at least one worker.
    auto all = Parse({});
    ASSERT_FALSE(all.exit);
    EXPECT_EQ(all.options.games, PlayableGames());
    EXPECT_GE(all.options.jobs, 1);

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case refused[] = {
        {{"--game", "Game9"}, "Game9 is no mini-game"},
        {{"--seats", "BOT,BOT,BOT"}, "four seats"},
        {{"--seats", "BOT,BOT,BOT,BOT,BOT"}, "four of PLAYER, BOT and NONE"},
        {{"--seats", "BOT,NONE,NONE,NONE"}, "at most two seats"},
        {{"--seats", "BOT,ROBOT,BOT,BOT"}, "ROBOT"},
        {{"--seed", "-1"}, "--seed"},
        {{"--matches", "0"}, "--matches"},
        {{"--jobs", "0"}, "--jobs"},
        {{"--level", "-3"}, "--level"},
    };
    for (const Case& c : refused) {
        auto r = Parse(c.args);
        ASSERT_TRUE(r.exit) << c.args[0];
        EXPECT_EQ(*r.exit, 2) << c.args[0];
        // The message must name the fault. The failure text reads args[1], so each refused case
        // needs an option and a value.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args[1] << ": " << r.err;
    }
    auto help = Parse({"--help"});
    ASSERT_TRUE(help.exit);
    EXPECT_EQ(*help.exit, 0);
    for (const char* o :
         {"--game", "--matches", "--seed", "--seats", "--level", "--jobs", "--json"})
        EXPECT_NE(help.out.find(o), std::string::npos) << o;
}

TEST(SimCommandLine, RunWritesOnlyTheTableOrTheJson) {
    SimOptions o;
    o.games = {"Game1"};
    o.matches = 3;
    o.jobs = 2;
    std::ostringstream out, err;
    EXPECT_EQ(RunSim(o, out, err, false), 0);
    EXPECT_EQ(err.str(), "");
    std::string table = out.str();
    // Two line ends: the header and the row for the one mini-game, with nothing else around them.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2);
    EXPECT_EQ(table.find("Game1        3"), table.find('\n') + 1);

    o.json = true;
    std::ostringstream jout, jerr;
    EXPECT_EQ(RunSim(o, jout, jerr, false), 0);
    // Parses the whole output, so any stray text beside the JSON would make this throw.
    auto doc = nlohmann::json::parse(jout.str());
    EXPECT_EQ(doc["games"][0]["game"], "Game1");
    EXPECT_EQ(doc["games"][0]["matches"], 3);
    EXPECT_EQ(doc["games"][0]["seats"].size(), 4u);
    // The seed was not set above, so this is the default that the options start with.
    EXPECT_EQ(doc["seed"], 1);
}
