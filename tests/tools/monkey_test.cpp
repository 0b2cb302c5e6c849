#include <gtest/gtest.h>

#include <sstream>

#include "app/monkey_command.h"
#include "app/monkey_invariants.h"
#include "game_fixture.h"
#include "match/game_manager_base.h"
#include "platform/core/engine.h"

using namespace Scuffleton::Monkey;
using nlohmann::json;

namespace {

// A match in play: one character well inside a 1040 x 1380 arena centred on the screen.
FrameState Playing(double time = 10) {
    FrameState s;
    s.frame = 600;
    s.time = time;
    s.frameTime = 1.0f / 60.0f;
    s.scene = "Game1";
    MatchState m;
    m.released = true;
    m.paused = false;
    m.clock = 100;
    CharacterState c;
    c.name = "Player 2";
    c.position = {540, 960};
    c.hasArena = true;
    c.arenaMin = {20, 270};
    c.arenaMax = {1060, 1650};
    c.slack = 55;
    m.characters.push_back(c);
    s.match = m;
    s.prefsText = R"({"Key_Music_Volume": 4, "Key_Sound_Volume": 0, "level": 3})";
    return s;
}

json Event(const std::string& kind, json fields = json::object()) {
    fields["kind"] = kind;
    return fields;
}

}  // namespace

TEST(Invariants, AHealthyMatchPasses) {
    InvariantChecker checker;
    checker.OnEvent(Event("scene", {{"name", "Game1"}}));
    for (int i = 0; i < 600; ++i) EXPECT_FALSE(checker.Check(Playing())) << i;
    // A character right against the border (its centre a radius inside the walls) is in.
    FrameState edge = Playing();
    edge.match->characters[0].position = {1060 + 50, 1650 + 50};
    EXPECT_FALSE(checker.Check(edge));
    checker.OnEvent(Event("result", {{"scene", "Game1"}}));
    EXPECT_FALSE(checker.Check(Playing()));
}

TEST(Invariants, PlantedFaultsAreCaught) {
    struct Case {
        const char* name;
        std::function<void(FrameState&)> plant;
        const char* what;
        const char* where;
    };
    const Case cases[] = {
        {"teleported out",
         [](FrameState& s) {
             s.match->characters[0].position = {540, 3000};
         },
         "outside its arena", "Player 2 at (540.0, 3000.0)"},
        {"left of the arena",
         [](FrameState& s) {
             s.match->characters[0].position = {-40, 900};
         },
         "outside its arena", "scene \"Game1\""},
        {"not a number", [](FrameState& s) { s.match->characters[0].position.x = NAN; },
         "not a number", "Player 2"},
        {"clock below 0", [](FrameState& s) { s.match->clock = -1; }, "clock reads -1", "Game1"},
        {"clock above 120", [](FrameState& s) { s.match->clock = 121; }, "clock reads 121",
         "Game1"},
        {"prefs garbled", [](FrameState& s) { s.prefsText = "{\"level\": 3"; }, "not a JSON object",
         "preferences"},
        {"prefs not a number", [](FrameState& s) { s.prefsText = R"({"level": "3"})"; },
         "\"level\" is not a number", "preferences"},
        {"volume out of range", [](FrameState& s) { s.prefsText = R"({"Key_Sound_Volume": 5})"; },
         "\"Key_Sound_Volume\" is 5, outside 0..4", "preferences"},
        {"level below 0", [](FrameState& s) { s.prefsText = R"({"level": -1})"; },
         "\"level\" is -1", "preferences"},
        {"prefs gone", [](FrameState& s) { s.prefsText.reset(); }, "has gone", "preferences"},
    };
    for (const Case& c : cases) {
        InvariantChecker checker;
        checker.OnEvent(Event("scene", {{"name", "Game1"}}));
        ASSERT_FALSE(checker.Check(Playing())) << c.name;
        FrameState bad = Playing(11);
        c.plant(bad);
        auto v = checker.Check(bad);
        ASSERT_TRUE(v) << c.name;
        EXPECT_NE(v->what.find(c.what), std::string::npos) << c.name << ": " << v->what;
        EXPECT_NE(v->where.find(c.where), std::string::npos) << c.name << ": " << v->where;
        EXPECT_EQ(v->time, 11) << c.name;
    }
}

TEST(Invariants, ASecondResultForOneMatchIsCaughtButAReplayStartsAfresh) {
    InvariantChecker checker;
    checker.OnEvent(Event("scene", {{"name", "Game4"}}));
    checker.OnEvent(Event("result", {{"win", true}}));
    EXPECT_FALSE(checker.Check(Playing()));
    // Replay loads the scene again: its result is the new match's first.
    checker.OnEvent(Event("scene", {{"name", "Game4"}}));
    checker.OnEvent(Event("result", {{"win", false}}));
    EXPECT_FALSE(checker.Check(Playing()));
    checker.OnEvent(Event("result", {{"win", true}}));
    auto v = checker.Check(Playing());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->what, "2 results for one match");
}

TEST(Invariants, OnlyUnpausedPlayCountsTowardsTheMatchLimit) {
    InvariantChecker checker;
    checker.OnEvent(Event("scene", {{"name", "Game1"}}));
    FrameState s = Playing();
    s.frameTime = 1.0f;
    // Paused, frozen under an advert, before the release or once decided: no play.
    for (int i = 0; i < 500; ++i) {
        FrameState idle = s;
        switch (i % 4) {
            case 0:
                idle.match->paused = true;
                break;
            case 1:
                idle.frozen = true;
                break;
            case 2:
                idle.match->released = false;
                break;
            case 3:
                idle.match->decided = true;
                break;
        }
        ASSERT_FALSE(checker.Check(idle)) << i;
    }
    EXPECT_EQ(checker.matchRunTime(), 0);
    // The clock's seconds may each run a step long: 122 s of play is still a match.
    for (int i = 0; i < 122; ++i) ASSERT_FALSE(checker.Check(s)) << i;
    auto v = checker.Check(s);
    ASSERT_TRUE(v);
    EXPECT_NE(v->what.find("123 s of unpaused time"), std::string::npos) << v->what;
    // A new scene is a new match.
    checker.OnEvent(Event("scene", {{"name", "Game1"}}));
    EXPECT_FALSE(checker.Check(s));
}

// The checker on the real game: a character moved out of the arena between two frames.
TEST(Invariants, CatchesACharacterTeleportedOutOfALiveArena) {
    testing_support::GameHarness h;
    InvariantChecker checker;
    h.engine().events().AddSink([&](const json& e) { checker.OnEvent(e); });
    h.Load("Game1");
    h.ChooseSeats({"BOT", "BOT", "BOT", "BOT"});
    auto* gm = h.engine().canvas()->GetInChildren<Scuffleton::GameManagerBase>();
    ASSERT_TRUE(gm);
    for (int i = 0; i < 60 * 6; ++i) {
        h.Frames(1);
        ASSERT_FALSE(checker.Check(CaptureState(h.engine(), std::nullopt))) << i;
    }
    FrameState live = CaptureState(h.engine(), std::nullopt);
    ASSERT_TRUE(live.match);
    EXPECT_TRUE(live.match->released);
    ASSERT_EQ(live.match->characters.size(), 4u);
    EXPECT_TRUE(live.match->characters[0].hasArena);

    engine::Object* who = engine::Object::Find("Player 3");
    who->SetPosition({who->position().x, -500, 0});
    auto v = checker.Check(CaptureState(h.engine(), std::nullopt));
    ASSERT_TRUE(v);
    EXPECT_NE(v->what.find("outside its arena"), std::string::npos);
    EXPECT_NE(v->where.find("Player 3"), std::string::npos);
}

TEST(Monkey, ALaunchUnderRandomInputKeepsEveryInvariantAndReplaysTheSame) {
    MonkeyOptions o;
    o.events = 400;
    o.seed = 3;
    MonkeyReport a = RunMonkey(o);
    std::ostringstream text;
    PrintReport(o, a, text);
    ASSERT_TRUE(a.ok()) << text.str();
    EXPECT_EQ(a.events, 400);
    EXPECT_GT(a.scenes["MainMenu"], 0) << text.str();
    EXPECT_NE(text.str().find("every invariant held"), std::string::npos);

    MonkeyReport b = RunMonkey(o);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.scenes, b.scenes);
    EXPECT_EQ(a.recent, b.recent);
}

TEST(Monkey, AReportOfABrokenRuleSaysWhatWhereAndHowToReplay) {
    MonkeyOptions o;
    o.events = 120;
    o.seed = 42;
    MonkeyReport r;
    r.events = 17;
    r.violation =
        Violation{"a character is outside its arena", "scene \"Game2\", Player 1", 900, 15.5};
    r.recent = {"input 16: tap at (10, 10)"};
    std::ostringstream out;
    PrintReport(o, r, out);
    const std::string s = out.str();
    for (const char* part :
         {"INVARIANT BROKEN at frame 900", "outside its arena", "Player 1",
          "input 16: tap at (10, 10)", "replay: scuffleton monkey --events 120 --seed 42"})
        EXPECT_NE(s.find(part), std::string::npos) << part << "\n" << s;
}

TEST(MonkeyCommandLine, OptionsAndRefusals) {
    auto parse = [](std::vector<std::string> args, MonkeyOptions* o, std::string* err) {
        args.insert(args.begin(), "monkey");
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        std::ostringstream out, e;
        auto exit = ParseMonkeyCommandLine(int(argv.size()), argv.data(), o, out, e);
        *err = e.str();
        return exit;
    };
    MonkeyOptions o;
    std::string err;
    EXPECT_FALSE(parse({"--events", "50", "--seed", "18446744073709551615"}, &o, &err)) << err;
    EXPECT_EQ(o.events, 50);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    for (auto bad : std::vector<std::vector<std::string>>{
             {"--events", "-1"}, {"--seed", "x"}, {"--prefs", ""}, {"--what"}}) {
        auto exit = parse(bad, &o, &err);
        ASSERT_TRUE(exit) << bad[0];
        EXPECT_EQ(*exit, 2) << bad[0];
    }
}
