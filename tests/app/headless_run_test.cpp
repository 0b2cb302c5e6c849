/*
 * Plays a tiny game from start to end through RunApp and checks the exit code, the event log, the
 * printed text and the files left behind. The fixture gives a test its own folder and options; Run
 * writes a script there and hands over to RunGame, which captures both output streams. The tests
 * then read the log back through Log, Events and Logged. Options and the script path stay set
 * between runs of one test, so a later run inherits whatever an earlier one changed, and the order
 * of the statements matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/run_app.h"
#include "tiny_game.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A headless run of the tiny game with its files in a folder of its own.
struct HeadlessRun : ::testing::Test {
    fs::path dir;
    // Fresh for each test, since the test framework builds a new fixture every time, but shared by
    // all runs within one test.
    Scuffleton::AppOptions options;
    // What the last run printed; RunGame replaces both, so check them before running again.
    std::string out, err;

    void SetUp() override {
        // The process id and the test's name keep tests running at the same time in separate
        // folders.
        dir = fs::temp_directory_path() /
              ("scuffleton_app_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would otherwise leak its
        // preferences and log into this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
        options.headless = true;
        // A fixed seed makes runs repeatable; tests that want the clock's seed reset it.
        options.seed = 7;
        options.prefsPath = (dir / "prefs.json").string();
        options.eventsPath = (dir / "events.jsonl").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Saves the script and runs it. The script path stays set afterwards, so a later plain RunGame
    // plays the same script again unless the path is cleared first.
    int Run(const json& script) {
        options.scriptPath = (dir / "script.json").string();
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before the game reads it.
        std::ofstream(options.scriptPath) << script.dump();
        return RunGame();
    }
    // Runs with the options as they stand and returns the exit code, catching the output in
    // strings instead of the real streams.
    int RunGame() {
        std::ostringstream o, e;
        int code = Scuffleton::RunApp(options, app_tests::TinyGame, o, e);
        out = o.str();
        err = e.str();
        return code;
    }
    // The whole event file as raw bytes, so that two runs can be compared exactly. A file that
    // cannot be opened reads as an empty string.
    std::string Log() const {
        std::ifstream in(options.eventsPath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Parses the log line by line and returns the events of one kind in the order they were
    // written, or all of them when kind is empty. A line that is not JSON throws out of the parser
    // and fails the test; one without a time or a kind is reported but does not stop the reading.
    std::vector<json> Events(const std::string& kind = "") const {
        std::vector<json> all;
        std::istringstream in(Log());
        for (std::string line; std::getline(in, line);) {
            json e = json::parse(line);
            EXPECT_TRUE(e.contains("t") && e.contains("kind")) << line;
            if (kind.empty() || e["kind"] == kind) all.push_back(e);
        }
        return all;
    }
    // Compares the whole text, not a part of it, so "stick 0 0" does not match "stick 0 0.5".
    bool Logged(const std::string& text) const {
        for (auto& e : Events("log"))
            if (e["text"] == text) return true;
        return false;
    }
};

// The expected times below are whole multiples of this step: 0.5 s is frame 30.
constexpr double kFrame = 1.0 / 60.0;

}  // namespace

TEST_F(HeadlessRun, ClickPressesAndReleasesOnTheNextFrameThroughTheRouting) {
    int code = Run(R"({"steps": [
        {"click": "Covered"},
        {"at": 0.5, "click": "Play"},
        {"until": "scene", "name": "Arena", "timeout": 1}
    ]})"_json);
    EXPECT_EQ(code, 0) << err;
    EXPECT_FALSE(Logged("Covered clicked"));  // the cover over it takes the press
    auto logs = Events("log");
    auto clicked =
        std::find_if(logs.begin(), logs.end(), [](auto& e) { return e["text"] == "Play clicked"; });
    // Stops here if the click was not logged, because the next check dereferences the iterator.
    ASSERT_NE(clicked, logs.end());
    // Pressed on the frame after 0.5 s, released on the one after that.
    EXPECT_NEAR((*clicked)["t"].get<double>(), 32 * kFrame, 1e-5);
    auto scenes = Events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["name"], "Menu");
    EXPECT_EQ(scenes[1]["name"], "Arena");
    // Headless with no --seconds, the run ends once the last step has run.
    EXPECT_EQ(Events().back()["kind"], "scene");
}

TEST_F(HeadlessRun, StepsNamingWhatIsNotThereFailTheRun) {
    struct Case {
        const char* step;
        const char* message;
    };
    // Each message starts with the step's number and description, then the reason. A missing
    // object, an inactive one and one without a button are told apart.
    const Case cases[] = {
        {R"({"click": "Nope"})", "step 2 (click \"Nope\"): no object named \"Nope\""},
        {R"({"click": "Hidden"})", "step 2 (click \"Hidden\"): object \"Hidden\" is not active"},
        {R"({"click": "Caption"})",
         "step 2 (click \"Caption\"): no active object named \"Caption\" has a Button"},
        {R"({"dump": "Nope"})", "step 2 (dump \"Nope\"): no object named \"Nope\""},
    };
    for (const Case& c : cases) {
        // The failing step sits between two good dumps. The first proves the script was running;
        // the second must not run, which is why exactly one dump is expected below.
        int code = Run(json::parse(R"({"steps": [{"at": 0.1, "dump": "Play"}, )" +
                                   std::string(c.step) + R"(, {"dump": "Bar"}]})"));
        EXPECT_EQ(code, 1) << c.step;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        auto events = Events();
        ASSERT_FALSE(events.empty());
        // The error is the last event, so nothing is logged after the failure.
        EXPECT_EQ(events.back()["kind"], "error") << c.step;
        EXPECT_EQ(events.back()["message"], c.message);
        EXPECT_EQ(Events("dump").size(), 1u) << "the run stops at the failed step";
    }
}

TEST_F(HeadlessRun, AWaitThatTimesOutIsAnErrorEventAndAFailure) {
    EXPECT_EQ(Run(R"({"steps": [{"at": 0.25, "until": "result", "timeout": 0.5}]})"_json), 1);
    auto errors = Events("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["message"], "step 1 (until result): no \"result\" event within 0.5 s");
    // The timeout counts from when the step starts, not from the launch: 0.25 s + 0.5 s = 0.75 s,
    // give or take a frame.
    EXPECT_NEAR(errors[0]["t"].get<double>(), 0.75, kFrame);
    EXPECT_NE(err.find("no \"result\" event within 0.5 s"), std::string::npos);

    // --seconds ending the run first leaves the wait unmet: also a failure.
    options.seconds = 0.5;
    EXPECT_EQ(Run(R"({"steps": [{"until": "scene", "name": "Arena", "timeout": 5}]})"_json), 1);
    errors = Events("error");
    // The earlier run logged an error to the same path, so a count of one also shows that a run
    // starts the log afresh instead of appending.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["message"].get<std::string>().find("still waiting"), std::string::npos);
}

TEST_F(HeadlessRun, AWaitSeesEventsSinceThePreviousStepAndTimesTheNext) {
    // The launch's own scene load counts for a first step; "after" counts from when it was met.
    EXPECT_EQ(Run(R"({"steps": [
        {"until": "scene", "name": "Menu", "timeout": 0.1},
        {"click": "Play"},
        {"until": "result", "timeout": 3},
        {"after": 0.5, "dump": "Referee"}
    ]})"_json),
              0)
        << err;
    auto result = Events("result");
    auto dump = Events("dump");
    ASSERT_EQ(result.size(), 1u);
    ASSERT_EQ(dump.size(), 1u);
    // The dump is timed from the result that ended the wait. It can fall up to one frame late, and
    // the extra 1e-6 covers rounding of the logged times.
    EXPECT_NEAR(dump[0]["t"].get<double>() - result[0]["t"].get<double>(), 0.5, kFrame + 1e-6);
}

TEST_F(HeadlessRun, DumpsReportWhatEachObjectHas) {
    ASSERT_EQ(Run(R"({"steps": [{"dump": "Play"}, {"dump": "Volume"}, {"dump": "Bar"},
                                 {"dump": "Hero"}, {"dump": "Hidden"}, {"dump": "Caption"}]})"_json),
              0)
        << err;
    auto d = Events("dump");
    ASSERT_EQ(d.size(), 6u);
    // The button's text is its child label's; positions are world pixels on 1080x1920.
    EXPECT_EQ(d[0], json::parse(R"({"t": 0, "kind": "dump", "name": "Play", "active": true,
        "text": "PLAY", "position": [540, 1260], "anchored": [0, 300], "scale": [1, 1, 1],
        "fill": 1, "interactable": true})"));
    EXPECT_EQ(d[1]["value"], 0.25);
    // A field is left out when the object has nothing to fill it, instead of being written as null
    // or zero.
    EXPECT_FALSE(d[1].contains("fill"));
    EXPECT_EQ(d[2]["fill"], 0.5);
    EXPECT_FALSE(d[2].contains("interactable"));
    EXPECT_EQ(d[3]["animation"], "2-Run");  // from its child's armature
    EXPECT_EQ(d[3]["volume"], 0.5);
    EXPECT_FALSE(d[0].contains("volume"));
    EXPECT_EQ(d[3]["scale"], json::parse("[2, 2, 1]"));
    EXPECT_FALSE(d[3].contains("text"));
    EXPECT_EQ(d[4]["active"], false);
    EXPECT_EQ(d[5]["text"], "PLAY");
}

TEST_F(HeadlessRun, DragsMoveOverTheirSecondsAndSticksHoldASeat) {
    // The slider spans x 240..840 at y 360 on the default screen.
    ASSERT_EQ(Run(R"({"steps": [
        {"drag": {"from": [300, 360], "to": [840, 360], "seconds": 0.3}},
        {"after": 0.15, "dump": "Volume"},
        {"after": 0.3, "dump": "Volume"},
        {"stick": {"seat": 2, "x": 0.5, "y": -0.5}},
        {"after": 0.1, "release": 2},
        {"after": 0.1, "dump": "Bar"}
    ]})"_json),
              0)
        << err;
    auto d = Events("dump");
    ASSERT_EQ(d.size(), 3u);
    // A drag does not hold up the next step, so this dump lands halfway through it. The pointer is
    // then near x = (300 + 840) / 2 = 570, and (570 - 240) / 600 = 0.55; the wide bounds leave
    // room for frame steps.
    double half = d[0]["value"].get<double>();
    EXPECT_GT(half, 0.4);
    EXPECT_LT(half, 0.8);
    // The second dump comes 0.45 s after the drag began, well past its 0.3 s, with the pointer at
    // the slider's right end.
    EXPECT_EQ(d[1]["value"], 1.0);
    EXPECT_TRUE(Logged("stick 0.5 -0.5"));
    // Releasing the seat brings its stick back to the centre.
    EXPECT_TRUE(Logged("stick 0 0"));
}

TEST_F(HeadlessRun, KeysPressForOneFrameAndFocusStepsReachTheGameAsTheWindowsDo) {
    ASSERT_EQ(Run(R"({"steps": [
        {"at": 0.1, "key": "Escape"},
        {"after": 0.1, "key": "Up"},
        {"after": 0.1, "focus": false},
        {"after": 0.1, "focus": true},
        {"after": 0.1, "key": "Return"}
    ]})"_json),
              0)
        << err;
    std::vector<std::pair<std::string, double>> logs;
    for (auto& e : Events("log")) logs.emplace_back(e["text"], e["t"].get<double>());
    // Finds the first time a text was logged. A missing text is recorded as a failure and gives
    // -1, so the remaining checks still run and report.
    auto at = [&](const std::string& text) {
        for (auto& [t, when] : logs)
            if (t == text) return when;
        ADD_FAILURE() << "no log " << text;
        return -1.0;
    };
    // Esc is the front end's back; the arrow keys are seat 2's stick, held for one frame only.
    EXPECT_NEAR(at("back"), 7 * kFrame, 1e-5);
    // Steps fall due at frames 6, 12, 18 and 24, and the game notices each one a frame later. The
    // key due at 12 is down at 13 and up again at 14.
    EXPECT_NEAR(at("stick 0 1"), 13 * kFrame, 1e-5);
    EXPECT_NEAR(at("stick 0 0"), 14 * kFrame, 1e-5);
    EXPECT_NEAR(at("focus lost"), 19 * kFrame, 1e-5);
    EXPECT_NEAR(at("focus gained"), 25 * kFrame, 1e-5);
    // A key without a seat or a use of its own changes nothing.
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(), [](auto& l) { return l.first == "back"; }),
              1);
}

TEST_F(HeadlessRun, TheSameSeedAndScriptGiveTheSameBytes) {
    json script = R"({"steps": [
        {"at": 0.2, "click": "Play"},
        {"until": "result", "timeout": 3},
        {"dump": "Referee"},
        {"tap": [100, 100]}
    ]})"_json;
    // The folder is not cleared between these runs, so anything the first run saved is there for
    // the second.
    ASSERT_EQ(Run(script), 0) << err;
    std::string first = Log();
    ASSERT_EQ(Run(script), 0) << err;
    EXPECT_EQ(Log(), first);
    EXPECT_EQ(Events("result").size(), 1u);
    options.seed = 8;
    ASSERT_EQ(Run(script), 0) << err;
    // Without this check, a game that ignored its seed would pass the comparison above.
    EXPECT_NE(Log(), first);
}

TEST_F(HeadlessRun, TheRunEndsAtStopAtSecondsOrWhenTheScriptIsDone) {
    // With no event log to read, this test judges the length of a run by the frames the game
    // counted, at 60 a second.
    options.eventsPath.clear();
    options.seed.reset();
    // This must come before the first Run, which would leave a script path behind.
    EXPECT_EQ(RunGame(), 0);  // neither script nor --seconds: the default length
    EXPECT_EQ(app_tests::TinyGameFrames(),
              static_cast<int>(Scuffleton::kDefaultHeadlessSeconds * 60));

    options.seconds = 2;
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(app_tests::TinyGameFrames(), 120);

    // The script is done after 1 s, or 60 frames, but the 2 s still set above keep the run going
    // to 120.
    EXPECT_EQ(Run(R"({"steps": [{"at": 1, "dump": "Bar"}]})"_json), 0);
    EXPECT_EQ(app_tests::TinyGameFrames(), 120) << "--seconds outlasts the script";

    options.seconds.reset();
    EXPECT_EQ(Run(R"({"steps": [{"at": 1, "dump": "Bar"}]})"_json), 0);
    EXPECT_EQ(app_tests::TinyGameFrames(), 60);

    options.seconds = 5;
    // The stop at 0.5 s ends the run at frame 30, ahead of both the 5 s limit and the click at 1
    // s, which would have failed the run.
    EXPECT_EQ(Run(R"({"steps": [{"at": 0.5, "stop": true}, {"at": 1, "click": "Nope"}]})"_json), 0);
    EXPECT_EQ(app_tests::TinyGameFrames(), 30);
}

TEST_F(HeadlessRun, AClockSeedIsLoggedSoTheRunCanBeRepeated) {
    // With no seed given the run picks one from the clock, and the first log text has to name it.
    options.seed.reset();
    options.seconds = 0.1;
    ASSERT_EQ(RunGame(), 0);
    auto logs = Events("log");
    ASSERT_FALSE(logs.empty());
    std::string first = logs[0]["text"];
    EXPECT_EQ(first.rfind("seed ", 0), 0u) << first;
    EXPECT_NE(first.find(" from the clock"), std::string::npos);
}

TEST_F(HeadlessRun, ScreenshotsAreSavedAsPng) {
    options.screenshotPath = (dir / "last frame.png").string();
    std::string step = (dir / "menu.png").string();
    // Built in code so that the path is escaped properly as JSON. The extra pair of braces makes
    // the steps an array holding one object.
    ASSERT_EQ(Run(json{{"steps", {{{"at", 0.1}, {"screenshot", step}}}}}), 0) << err;
    for (const std::string& path : {step, options.screenshotPath}) {
        std::ifstream in(path, std::ios::binary);
        char sig[8] = {};
        in.read(sig, 8);
        // A PNG file begins with the byte 0x89 followed by the letters PNG, so the comparison
        // skips the first byte.
        EXPECT_EQ(std::string(sig + 1, 3), "PNG") << path;
    }

    // A folder that is not there: an error event and a failure, no crash.
    std::string bad = (dir / "missing" / "x.png").string();
    // The final screenshot's path is still good in this run, so the failure comes from the step
    // alone.
    EXPECT_EQ(Run(json{{"steps", {{{"screenshot", bad}}}}}), 1);
    ASSERT_EQ(Events("error").size(), 1u);
    options.screenshotPath = bad;
    // A script without steps is valid, which leaves the final screenshot as the one thing that can
    // fail.
    EXPECT_EQ(Run(R"({"steps": []})"_json), 1);
    EXPECT_NE(err.find("--screenshot"), std::string::npos) << err;
}

// Every bad file a player or a script writer can hand the game: what it says, how it ends and
// what it leaves on the disk.
TEST_F(HeadlessRun, BadFilesSayWhatIsWrongEndAsDocumentedAndKeepThePlayersFile) {
    // The length is given because a string built from a plain literal ends at its first NUL. The
    // first 12 bytes are valid JSON with level 5, so going on with level 1 shows that the file was
    // refused as a whole and not cut at the NUL.
    const std::string nul("{\"level\": 5}\0garbage", 20);
    struct Case {
        const char* name;
        const char* option;  // "script", "ads" or "prefs"
        std::string text;    // the file's contents; empty with `folder`
        bool folder = false;
        // A bad script or ads file ends the run with status 2, while bad preferences cost a
        // warning and the game still runs to a status of 0.
        int code = 2;
        std::string message;  // after "scuffleton: " and the file's path
        int level = -1;       // prefs: the level the game went on with
        // Set aside means the whole file was given up and the game began at level 1. A kept copy
        // means the good values stayed in use and the original was saved beside them.
        bool setAside = false, copyKept = false;
    };
    // The huge preferences file is 70,002 bytes of valid JSON, mostly spaces, so its size is the
    // reason to refuse it.
    const Case cases[] = {
        {"script folder", "script", "", true, 2, ": Is a directory"},
        {"script garbled", "script", R"({"steps": [)", false, 2, " is not valid JSON"},
        {"script NUL", "script", std::string("{\"steps\": []}\0x", 15), false, 2,
         " is not valid JSON: it holds a NUL byte"},
        {"script endless wait", "script", R"({"steps": [{"until": "result", "timeout": 1e300}]})",
         false, 2, ": step 1: \"timeout\" must be at most 86400 seconds"},
        {"ads folder", "ads", "", true, 2, ": Is a directory"},
        {"ads garbled", "ads", "{\"first\": ", false, 2, ": is not valid JSON"},
        {"ads NUL", "ads", std::string("{}\0{}", 5), false, 2, ": is not valid JSON"},
        {"prefs folder", "prefs", "", true, 0, " ignored (it is not a readable file)", 1, true},
        {"prefs NUL tail", "prefs", nul, false, 0, " ignored (it is not valid JSON", 1, true},
        {"prefs one bad value", "prefs", R"({"Key_Music_Volume": true, "level": 12})", false, 0,
         ": \"Key_Music_Volume\" is not a number and was dropped", 12, false, true},
        {"prefs huge", "prefs", std::string(70000, ' ') + "{}", false, 0,
         " ignored (it is larger than 65536 bytes)", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty folder for each row, so that a set-aside file from an earlier row cannot be
        // mistaken for this one's.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Clears the paths set by the previous row, or its bad file would be read again here.
        options = {};
        options.headless = true;
        options.seed = 7;
        options.seconds = 0.5;
        options.prefsPath = (dir / "prefs.json").string();
        const fs::path file = dir / (std::string(c.option) + ".json");
        // The inner folder keeps this one from being empty, so a plain remove cannot delete it.
        if (c.folder)
            fs::create_directories(file / "inner");
        else
            std::ofstream(file, std::ios::binary) << c.text;
        const std::string option = c.option;
        if (option == "script") options.scriptPath = file.string();
        if (option == "ads") options.adsPath = file.string();
        if (option == "prefs") options.prefsPath = file.string();

        EXPECT_EQ(RunGame(), c.code) << err;
        // Preferences faults are warnings. Faults inside a script's text add the word script
        // before the path, but a script that is a folder fails on reading and does not.
        const std::string want =
            std::string(option == "prefs" ? "scuffleton: warning: preferences file " : "scuffleton: ") +
            (option == "script" && !c.folder ? "script " : "") +
            file.string() + c.message;
        // A search for the last match at position 0 tests that the text starts with the wanted
        // words; details may follow them.
        EXPECT_EQ(err.rfind(want, 0), 0u) << "gave: " << err << "\nwant: " << want;
        if (option != "prefs") {
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            // The file is read, never changed.
            EXPECT_EQ(c.folder ? fs::is_directory(file) : fs::exists(file), true);
            continue;
        }
        fs::path aside = file;
        aside += ".corrupt-1";
        // Both outcomes leave a file or folder under this name, and the rows that expect neither
        // have already left the loop.
        EXPECT_EQ(fs::exists(aside), c.setAside || c.copyKept);
        if (c.copyKept) {
            std::ifstream in(aside, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
        }
        // What the game went on with is on the disk now, or was not written over.
        if (c.level >= 0 && fs::is_regular_file(file)) {
            std::ifstream in(file, std::ios::binary);
            // With exceptions turned off, broken JSON gives a value that is not an object, so the
            // check below fails cleanly instead of throwing.
            json saved = json::parse(in, nullptr, false);
            ASSERT_TRUE(saved.is_object()) << c.name;
            EXPECT_EQ(saved.value("level", -1), c.level);
            // The dropped value may be absent or replaced by a number, but the bad boolean must
            // not be saved again.
            EXPECT_FALSE(saved.contains("Key_Music_Volume") && saved["Key_Music_Volume"].is_boolean());
        }
    }

    // A run with no such script; an event log that cannot be opened.
    options = {};
    options.headless = true;
    options.prefsPath = (dir / "prefs.json").string();
    options.scriptPath = (dir / "absent.json").string();
    EXPECT_EQ(RunGame(), 2);
    EXPECT_EQ(err, "scuffleton: " + options.scriptPath + ": No such file or directory\n");
    // Cleared so that the missing script does not end the run before the event log is opened.
    options.scriptPath.clear();
    options.eventsPath = (dir / "no such folder" / "events.jsonl").string();
    EXPECT_EQ(RunGame(), 2);
    EXPECT_NE(err.find("cannot write the event log"), std::string::npos) << err;
}

TEST_F(HeadlessRun, ListObjectsShowsWhatAScriptCanClick) {
    options.listObjects = true;
    options.seconds = 0.1;
    ASSERT_EQ(RunGame(), 0);
    EXPECT_NE(out.find("objects of scene \"Menu\""), std::string::npos) << out;
    // The two leading spaces and the line end pin the whole line, so an active object must carry
    // no note about its state.
    EXPECT_NE(out.find("  Play  (540, 1260)  [click]  \"PLAY\"\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Hidden  (540, 960)  [click]  (inactive)"), std::string::npos) << out;
    EXPECT_NE(out.find("Stick2  (240, 960)  [joystick seat 2]"), std::string::npos) << out;
}

TEST_F(HeadlessRun, TheWindowPlaysScriptsAndStopsAtSecondsToo) {
    // SDL's dummy drivers give a window and an audio device without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    options.headless = false;
    ASSERT_EQ(Run(R"({"steps": [
        {"at": 0.1, "click": "Play"},
        {"until": "scene", "name": "Arena", "timeout": 2},
        {"stop": true}
    ]})"_json),
              0)
        << err;
    EXPECT_TRUE(Logged("Play clicked"));
    EXPECT_EQ(Events("scene").back()["name"], "Arena");

    // Without a script, the time limit has to end the windowed run by itself.
    options.scriptPath.clear();
    options.seconds = 0.2;
    ASSERT_EQ(RunGame(), 0) << err;
    EXPECT_GT(app_tests::TinyGameFrames(), 0);
}
