/*
 * Tests the invariant checker on hand-made frame states and on the real game, then whole
 * random-input runs, their report and their command line. A test passes events to OnEvent and one
 * state per frame to Check, which returns nothing or the violation it found. The checker keeps
 * state between those calls: a scene event opens a new match for it, so the hand-made tests send
 * one before their first frame, and a second result before the next scene is a fault. In the
 * real-game tests an event sink feeds OnEvent while CaptureState supplies the frames.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/monkey_command.h"
#include "app/monkey_invariants.h"
#include "game_fixture.h"
#include "match/game_manager_base.h"
#include "platform/core/engine.h"
#include "util/tween_control.h"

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
    // The middle of the arena set below: (20 + 1060) / 2 = 540 and (270 + 1650) / 2 = 960.
    c.position = {540, 960};
    c.hasArena = true;
    c.arenaMin = {20, 270};
    c.arenaMax = {1060, 1650};
    // How far past the arena's bounds a position may lie and still pass: x is accepted up to 1060
    // + 55 = 1115.
    c.slack = 55;
    m.characters.push_back(c);
    s.match = m;
    // The two volumes sit at the ends of their allowed range 0..4, so a healthy state also shows
    // that both ends pass.
    s.prefsText = R"({"Key_Music_Volume": 4, "Key_Sound_Volume": 0, "level": 3})";
    return s;
}

// Takes the fields by value so that the kind can be added to the copy; with no fields given, the
// event holds its kind alone.
json Event(const std::string& kind, json fields = json::object()) {
    fields["kind"] = kind;
    return fields;
}

}  // namespace

TEST(Invariants, AHealthyMatchPasses) {
    InvariantChecker checker;
    checker.OnEvent(Event("scene", {{"name", "Game1"}}));
    for (int i = 0; i < 600; ++i) {
        // Divides by 60.0 to move the time on by a sixtieth each frame, while the clock below uses
        // whole division and so drops from 100 to 91 in steps of one.
        FrameState s = Playing(10 + i / 60.0);
        s.match->clock = 100 - i / 60;  // a tick every second
        EXPECT_FALSE(checker.Check(s)) << i;
    }
    // A character right against the border (its centre a radius inside the walls) is in.
    FrameState edge = Playing();
    // 50 past the far corner on both axes, which is within the slack of 55.
    edge.match->characters[0].position = {1060 + 50, 1650 + 50};
    EXPECT_FALSE(checker.Check(edge));
    // The first result since the scene event, so the next check must still pass.
    checker.OnEvent(Event("result", {{"scene", "Game1"}}));
    EXPECT_FALSE(checker.Check(Playing()));
}

TEST(Invariants, PlantedFaultsAreCaught) {
    struct Case {
        const char* name;
        // Changes a healthy state in place, so each case breaks one thing and leaves the rest
        // valid.
        std::function<void(FrameState&)> plant;
        const char* what;
        const char* where;
    };
    const Case cases[] = {
        {"teleported out",
         [](FrameState& s) {
             // The lower bound of the screen's far side is 1650 + 55 = 1705 with slack, so y =
             // 3000 is far out.
             s.match->characters[0].position = {540, 3000};
         },
         "outside its arena", "Player 2 at (540.0, 3000.0)"},
        {"left of the arena",
         [](FrameState& s) {
             // 60 left of the arena's edge at x = 20, just more than the slack of 55 allows.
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
        // A new checker for each case, so that nothing remembered from one fault can affect the
        // next.
        InvariantChecker checker;
        checker.OnEvent(Event("scene", {{"name", "Game1"}}));
        // The healthy frame must pass first: it shows that the planted change alone causes the
        // violation, and it gives "prefs gone" an earlier frame in which the preferences were
        // there.
        ASSERT_FALSE(checker.Check(Playing())) << c.name;
        // One second after the healthy frame's 10, so the time in the violation shows which of the
        // two frames was reported.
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
    // No scene event came in between, so this is the same match's second result. The fault is
    // reported by the next Check, not by OnEvent.
    checker.OnEvent(Event("result", {{"win", true}}));
    auto v = checker.Check(Playing());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->what, "2 results for one match");
}

TEST(Invariants, OnlyUnpausedPlayCountsTowardsTheMatchLimit) {
    InvariantChecker checker;
    checker.OnEvent(Event("scene", {{"name", "Game1"}}));
    FrameState s = Playing();
    // Each checked frame now stands for a whole second, so the number of playing frames equals the
    // seconds of play.
    s.frameTime = 1.0f;
    // Paused, frozen under an advert, before the release or once decided: no play.
    for (int i = 0; i < 500; ++i) {
        // A copy, so that the flags set for one idle frame don't carry over to the next or to the
        // playing frames further down.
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
                // Sent once, at the first decided frame: without it the missing result panel would
                // be reported, and sending it again would count as a second result.
                idle.match->decided = true;
                // Its result panel shows.
                if (i == 3) checker.OnEvent(Event("result"));
                break;
        }
        ASSERT_FALSE(checker.Check(idle)) << i;
    }
    EXPECT_EQ(checker.matchRunTime(), 0);
    // The clock's seconds may each run a step long: 122 s of play is still a match.
    for (int i = 0; i < 122; ++i) {
        // Runs 120, 119, ... 0 and then wraps to 120: i = 0 gives 241 % 121 = 120, i = 120 gives 0
        // and i = 121 gives 120 again. The clock thus stays in range and changes every frame,
        // leaving the time limit as the only rule under test.
        s.match->clock = (120 - i + 121) % 121;
        ASSERT_FALSE(checker.Check(s)) << i;
    }
    // The 123rd second of play, with a clock value that is valid and differs from the last one.
    s.match->clock = 5;
    auto v = checker.Check(s);
    ASSERT_TRUE(v);
    EXPECT_NE(v->what.find("123 s of unpaused time"), std::string::npos) << v->what;
    // A new scene is a new match.
    checker.OnEvent(Event("scene", {{"name", "Game1"}}));
    // The very state that was refused above passes now, since the scene event set the run time
    // back.
    EXPECT_FALSE(checker.Check(s));
}

// The checker on the real game: a character moved out of the arena between two frames.
TEST(Invariants, CatchesACharacterTeleportedOutOfALiveArena) {
    testing_support::GameHarness h;
    InvariantChecker checker;
    // Added before Load, so that events sent while the scene loads reach the checker too.
    h.engine().events().AddSink([&](const json& e) { checker.OnEvent(e); });
    h.Load("Game1");
    h.ChooseSeats({"BOT", "BOT", "BOT", "BOT"});
    auto* gm = h.engine().canvas()->GetInChildren<Scuffleton::GameManagerBase>();
    ASSERT_TRUE(gm);
    // Six seconds at 60 frames a second, by which time the match must be released, as checked
    // below.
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
    // Keeps x and moves only y, so the character leaves the arena on one axis.
    who->SetPosition({who->position().x, -500, 0});
    // Captured with no frame run since the move, so the game has no chance to put the character
    // back first.
    auto v = checker.Check(CaptureState(h.engine(), std::nullopt));
    ASSERT_TRUE(v);
    EXPECT_NE(v->what.find("outside its arena"), std::string::npos);
    EXPECT_NE(v->where.find("Player 3"), std::string::npos);
}

// Matches that hang, as the checker sees them frame by frame: each runs healthy frames first,
// then the planted fault, and says how long the fault may last before it is reported.
TEST(Invariants, AFrozenMatchIsCaught) {
    struct Case {
        const char* name;
        std::function<void(FrameState&, int frame)> plant;  // frames of 1/60 s from 0
        double caughtAfter;  // seconds of the fault; 0: never caught
        const char* what;
    };
    const Case cases[] = {
        {"decided without a result panel",
         [](FrameState& s, int) { s.match->decided = true; }, InvariantChecker::kResultWithin,
         "decided 5"},
        {"decided, held under an advert",
         [](FrameState& s, int) {
             s.match->decided = true;
             s.frozen = true;
         },
         0, ""},
        {"unpaused, the clock stands",
         [](FrameState& s, int) { s.match->clock = 77; }, InvariantChecker::kClockStandsAtMost,
         "clock has stood at 77"},
        {"paused, the clock stands", [](FrameState& s, int) {
             s.match->clock = 77;
             s.match->paused = true;
         },
         0, ""},
        {"in the countdown", [](FrameState& s, int) {
             s.match->clock = 120;
             s.match->released = false;
         },
         0, ""},
        {"inputs and nothing answers",
         [](FrameState& s, int frame) {
             // Clock and pause are set so that the standing-clock rule stays quiet and only the
             // unanswered inputs can be reported.
             s.match->clock = 77;
             s.match->paused = true;
             s.inputs = 10 + std::uint64_t(frame / 12);  // five inputs a second
         },
         InvariantChecker::kStallSeconds, "inputs over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvariantChecker checker;
        checker.OnEvent(Event("scene", {{"name", "Game7"}}));
        double t = 10;
        FrameState s = Playing(t);
        for (int i = 0; i < 120; ++i, t += 1.0 / 60) {
            s = Playing(t);
            // Whole division again: the two healthy seconds read 100 and then 99.
            s.match->clock = 100 - i / 60;
            // The same count that the stall case starts from (10 + 0 / 12), so the number of
            // inputs never jumps or falls when the fault begins.
            s.inputs = 10;
            ASSERT_FALSE(checker.Check(s)) << "healthy frame " << i;
        }
        std::optional<Violation> v;
        int frame = 0;
        // A fault that should be caught gets one second more than its limit; one that must never
        // be caught is held for 400 s, which is 24000 frames.
        const double limit = c.caughtAfter > 0 ? c.caughtAfter + 1 : 400;
        for (; frame < limit * 60 && !v; ++frame, t += 1.0 / 60) {
            // Rebuilt from the healthy state each frame, so a plant has to set its fault anew
            // every time and nothing piles up in the state.
            s = Playing(t);
            c.plant(s, frame);
            v = checker.Check(s);
        }
        if (c.caughtAfter == 0) {
            EXPECT_FALSE(v) << v->what;
            continue;
        }
        ASSERT_TRUE(v) << "not caught";
        EXPECT_NE(v->what.find(c.what), std::string::npos) << v->what;
        // The loop counts the reporting frame too, so frame / 60 is how long the fault lasted. The
        // 0.3 s leaves room for the inputs, which come only every 12 frames or 0.2 s.
        EXPECT_NEAR(frame / 60.0, c.caughtAfter, 0.3) << v->what;
    }
    // A result, or a new scene, is the game answering.
    InvariantChecker checker;
    checker.OnEvent(Event("scene", {{"name", "MainMenu"}}));
    FrameState menu = Playing();
    // Without a match the rules about clock, arena and decision have nothing to look at, which
    // leaves the stall count.
    menu.match.reset();
    for (std::uint64_t i = 0; i < 5000; ++i) {
        menu.inputs = i;
        menu.time = 10 + double(i);
        // Alternates the two answers: a result at 0, a scene at 900, a result at 1800 and so on.
        // Each must restart the count by itself, and a scene always separates two results.
        if (i % 900 == 0) checker.OnEvent(Event(i % 1800 ? "scene" : "result"));
        ASSERT_FALSE(checker.Check(menu)) << i;
    }
    // The longest run goes from one answer to just before the next, such as 900 to 1799, which is
    // 899 inputs.
    EXPECT_EQ(checker.longestStall(), 899u);
}

// Frozen matches planted in the real game: the delayed result step held (as a pause panel's
// scale-in once held every tween again after a quick resume), and a match controller that no
// longer gets its frames while nothing is paused. Each is caught within its few seconds.
TEST(Invariants, CatchesAFrozenMatchInTheRealGame) {
    struct Case {
        const char* name;
        bool atDecision;  // plant once the match is decided, else once it is released
        std::function<void(Scuffleton::GameManagerBase&)> plant;
        const char* what;
        double within;
    };
    const Case cases[] = {
        {"result step held", true,
         [](Scuffleton::GameManagerBase&) { Scuffleton::TweenControl::GetInstance()->PauseAll(); },
         "shows no result panel", InvariantChecker::kResultWithin},
        {"controller without frames", false,
         [](Scuffleton::GameManagerBase& gm) { gm.SetEnabled(false); }, "clock has stood",
         InvariantChecker::kClockStandsAtMost + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::GameHarness h;
        InvariantChecker checker;
        h.engine().events().AddSink([&](const json& e) { checker.OnEvent(e); });
        h.Load("Game4");
        h.ChooseSeats({"BOT", "BOT", "BOT", "BOT"});
        auto* gm = h.engine().canvas()->GetInChildren<Scuffleton::GameManagerBase>();
        ASSERT_TRUE(gm);
        int frames = 0;
        // Plays healthy frames until the moment to plant, for at most 130 s of game time, so that
        // a match that never gets there can't loop for ever.
        for (; frames < 60 * 130 && !(c.atDecision ? gm->decided() : gm->released()); ++frames) {
            h.Frames(1);
            ASSERT_FALSE(checker.Check(CaptureState(h.engine(), std::nullopt))) << frames;
        }
        c.plant(*gm);
        std::optional<Violation> v;
        int after = 0;
        for (; !v && after < 60 * 20; ++after) {
            h.Frames(1);
            v = checker.Check(CaptureState(h.engine(), std::nullopt));
        }
        ASSERT_TRUE(v) << "not caught";
        EXPECT_NE(v->what.find(c.what), std::string::npos) << v->what;
        // The tolerance of 0.1 s is six frames on top of the case's own limit.
        EXPECT_LE(after / 60.0, c.within + 0.1) << v->what;
    }
}

TEST(Monkey, ALaunchUnderRandomInputKeepsEveryInvariantAndReplaysTheSame) {
    MonkeyOptions o;
    o.events = 400;
    o.seed = 3;
    MonkeyReport a = RunMonkey(o);
    std::ostringstream text;
    PrintReport(o, a, text);
    // The printed report goes into the failure message, so a broken run shows its violation and
    // replay line straight away.
    ASSERT_TRUE(a.ok()) << text.str();
    EXPECT_EQ(a.events, 400);
    EXPECT_GT(a.scenes["MainMenu"], 0) << text.str();
    EXPECT_NE(text.str().find("every invariant held"), std::string::npos);
    EXPECT_LT(a.longestStall, InvariantChecker::kStallInputs);

    // The same options and seed must give the same run, otherwise the replay command in a report
    // would not bring a fault back.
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
    // Differs from the 120 events asked for: the replay line must repeat the options, not the
    // number of events reached before the break.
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
    // Returns what the parser returns: empty to go on, or the exit code to stop with. The error
    // text is handed back through err.
    auto parse = [](std::vector<std::string> args, MonkeyOptions* o, std::string* err) {
        args.insert(args.begin(), "monkey");
        std::vector<const char*> argv;
        // The pointers refer to the strings in args, so the program name has to be inserted before
        // this loop and args left alone until the parse is done.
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
    // The largest unsigned 64-bit number, which a parse through a signed or floating type would
    // not keep.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    for (auto bad : std::vector<std::vector<std::string>>{
             {"--events", "-1"}, {"--seed", "x"}, {"--prefs", ""}, {"--what"}}) {
        auto exit = parse(bad, &o, &err);
        ASSERT_TRUE(exit) << bad[0];
        // A refused command line ends with exit code 2.
        EXPECT_EQ(*exit, 2) << bad[0];
    }
}
