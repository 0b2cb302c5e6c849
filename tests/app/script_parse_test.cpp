/*
 * Checks how script JSON turns into steps, and what is said when it cannot. ParseScript takes a
 * parsed document and LoadScript a file; both return nothing on failure and put the reason in the
 * error string. The tests cover good steps field by field, a table of refused steps, faults in the
 * document's outer shape, and files that cannot be read or parsed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "app/script.h"

using nlohmann::json;
using Scuffleton::ParseScript;
using Scuffleton::ScriptStep;
using Action = ScriptStep::Action;

namespace {

// Places one step's text in an otherwise valid script. The text must itself be JSON, since the
// parser throws on anything else before ParseScript is reached.
std::optional<Scuffleton::Script> ParseOne(const std::string& step, std::string* error) {
    return ParseScript(json::parse(R"({"steps": [)" + step + "]}"), error);
}

}  // namespace

TEST(ScriptParse, GoodStepsReadAsWritten) {
    std::string error;
    // Comments are accepted both beside the steps and inside one, and must not count as actions.
    auto script = ParseScript(json::parse(R"({"comment": "menu tour", "steps": [
        {"at": 1.5, "click": "PlayButton"},
        {"after": 0.25, "tap": [540, 960.5]},
        {"drag": {"from": [0, 0], "to": [100, -50], "seconds": 0.5}},
        {"stick": {"seat": 3, "x": -1, "y": 0.5}, "comment": "hold left"},
        {"release": 3},
        {"dump": "Score"},
        {"screenshot": "shots/a b.png"},
        {"until": "result"},
        {"until": "scene", "name": "Game2", "timeout": 5},
        {"key": "Escape"},
        {"focus": false},
        {"stop": true}
    ]})"),
                              &error);
    // The script is dereferenced from here on, so the test stops if parsing failed.
    ASSERT_TRUE(script) << error;
    auto& s = script->steps;
    ASSERT_EQ(s.size(), 12u);
    EXPECT_EQ(s[0].action, Action::Click);
    // An "at" time counts from the start of the run, an "after" time from the previous step; this
    // flag records which one was written.
    EXPECT_TRUE(s[0].absolute);
    EXPECT_EQ(s[0].time, 1.5);
    EXPECT_EQ(s[0].name, "PlayButton");
    EXPECT_FALSE(s[1].absolute);
    EXPECT_EQ(s[1].time, 0.25);
    // A tap keeps its point in the same field as the start of a drag.
    EXPECT_EQ(s[1].from, (engine::Vec2{540, 960.5f}));
    EXPECT_EQ(s[2].time, 0);  // no time: right after the previous step
    EXPECT_EQ(s[2].to, (engine::Vec2{100, -50}));
    EXPECT_EQ(s[2].seconds, 0.5);
    EXPECT_EQ(s[3].seat, 3);
    EXPECT_EQ(s[3].stick, (engine::Vec2{-1, 0.5f}));
    EXPECT_EQ(s[4].seat, 3);
    EXPECT_EQ(s[6].name, "shots/a b.png");
    EXPECT_EQ(s[7].wait, ScriptStep::Wait::Result);
    // The script gave no timeout for this wait, so the default is filled in while parsing.
    EXPECT_EQ(s[7].timeout, Scuffleton::kDefaultWaitTimeout);
    EXPECT_EQ(s[8].wait, ScriptStep::Wait::Scene);
    EXPECT_EQ(s[8].name, "Game2");
    EXPECT_EQ(s[8].timeout, 5);
    EXPECT_EQ(s[9].action, Action::Key);
    EXPECT_EQ(s[9].name, "Escape");
    // The key's name has already been resolved to a scancode here, which is why an unknown name
    // can be refused before the game starts.
    EXPECT_NE(s[9].scancode, 0);
    EXPECT_EQ(s[10].action, Action::Focus);
    EXPECT_FALSE(s[10].focus);
    EXPECT_EQ(s[11].action, Action::Stop);
    // Steps are numbered from 1 for messages, so index 11 is step 12 and index 8 below is step 9.
    EXPECT_EQ(s[11].number, 12);
    EXPECT_EQ(s[8].Describe(), "step 9 (until scene \"Game2\")");
}

TEST(ScriptParse, BadStepsAreRefusedWithTheirReason) {
    struct Case {
        const char* step;
        const char* message;
    };
    // A time alone is no action, and two actions in one step are refused rather than run in turn.
    // Several rows sit just outside a limit: seats 0 and 5 around the range 1 to 4, and 86400.5 s
    // above the longest time of 86400 s.
    const Case cases[] = {
        {R"(5)", "step 1: must be an object"},
        {R"({})", "step 1: has no action"},
        {R"({"at": 1})", "step 1: has no action"},
        {R"({"click": "A", "dump": "A"})", "step 1: has more than one action (click and dump)"},
        {R"({"clik": "A"})", "step 1: unknown key \"clik\""},
        {R"({"at": 1, "after": 2, "stop": true})", "has both \"at\" and \"after\""},
        {R"({"at": -1, "stop": true})", "\"at\" must be 0 or more seconds"},
        {R"({"after": "soon", "stop": true})", "\"after\" must be a number"},
        {R"({"click": ""})", "\"click\" must be a non-empty string"},
        {R"({"click": 3})", "\"click\" must be a non-empty string"},
        {R"({"dump": ["A"]})", "\"dump\" must be a non-empty string"},
        {R"({"screenshot": null})", "\"screenshot\" must be a non-empty string"},
        {R"({"tap": [1]})", "\"tap\" must be [x, y] in world pixels"},
        {R"({"tap": [1, "2"]})", "\"tap\" must be [x, y] in world pixels"},
        {R"({"tap": {"x": 1, "y": 2}})", "\"tap\" must be [x, y] in world pixels"},
        {R"({"tap": [1, 1e300]})", "\"tap\" is far outside any screen"},
        {R"({"drag": {"from": [0, 0], "to": [1, 1]}})", "\"drag\" needs \"seconds\""},
        {R"({"drag": {"from": [0, 0], "to": [1, 1], "seconds": -1}})",
         "\"drag\" \"seconds\" must be 0 or more seconds"},
        {R"({"drag": {"from": [0, 0], "to": [1, 1], "seconds": 1, "speed": 2}})",
         "\"drag\" has an unknown key \"speed\""},
        {R"({"drag": [0, 0]})", "\"drag\" must be an object"},
        {R"({"stick": {"seat": 0, "x": 0, "y": 0}})",
         "\"stick\" \"seat\" must be a seat number 1 to 4"},
        {R"({"stick": {"seat": 5, "x": 0, "y": 0}})",
         "\"stick\" \"seat\" must be a seat number 1 to 4"},
        {R"({"stick": {"seat": 1.5, "x": 0, "y": 0}})",
         "\"stick\" \"seat\" must be a seat number 1 to 4"},
        {R"({"stick": {"seat": 1, "x": 2, "y": 0}})", "\"stick\" \"x\" and \"y\" must be -1 to 1"},
        {R"({"stick": {"seat": 1, "x": 0}})", "\"stick\" needs \"y\""},
        {R"({"release": "1"})", "\"release\" must be a seat number 1 to 4"},
        {R"({"release": 9})", "\"release\" must be a seat number 1 to 4"},
        {R"({"key": "Escpae"})", "\"key\" \"Escpae\" is not a key name"},
        {R"({"key": ""})", "\"key\" must be a non-empty string"},
        {R"({"key": 27})", "\"key\" must be a non-empty string"},
        {R"({"focus": "no"})", "\"focus\" must be true or false"},
        {R"({"stop": false})", "\"stop\" must be true"},
        {R"({"stop": 1})", "\"stop\" must be true"},
        {R"({"until": "results"})", "\"until\" must be \"result\" or \"scene\""},
        {R"({"until": "scene"})", "\"until\": \"scene\" needs the scene's \"name\""},
        {R"({"until": "scene", "name": ""})", "\"name\" must be a non-empty string"},
        {R"({"until": "result", "name": "Game1"})", "\"name\" only goes with \"until\": \"scene\""},
        {R"({"until": "result", "timeout": 0})", "\"timeout\" must be more than 0 seconds"},
        {R"({"until": "result", "timeout": 1e300})", "\"timeout\" must be at most 86400 seconds"},
        {R"({"after": 86400.5, "stop": true})", "\"after\" must be at most 86400 seconds"},
        {R"({"drag": {"from": [1, 1], "to": [2, 2], "seconds": 1e9}})",
         "\"drag\" \"seconds\" must be at most 86400"},
        {R"({"click": "A", "timeout": 3})", "\"timeout\" belongs to an \"until\" step"},
        {R"({"dump": "A", "name": "B"})", "\"name\" belongs to an \"until\" step"},
        {R"({"stop": true, "comment": 4})", "\"comment\" must be a string"},
    };
    for (const Case& c : cases) {
        // New for each row, so a message left by the previous row cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(ParseOne(c.step, &error)) << c.step;
        // Looks for a part of the message, because many rows leave out the step number in front.
        EXPECT_NE(error.find(c.message), std::string::npos)
            << c.step << "\n  gave: " << error << "\n  want: " << c.message;
    }
}

TEST(ScriptParse, TheFaultNamesItsStepAndTheShapeIsChecked) {
    std::string error;
    // The first step is good, so the number in the message must come from counting steps and not
    // from a fixed 1.
    EXPECT_FALSE(ParseScript(json::parse(R"({"steps": [{"stop": true}, {"tap": []}]})"), &error));
    EXPECT_EQ(error, "step 2: \"tap\" must be [x, y] in world pixels");
    // The last document has a valid list of steps and is refused for its extra key, which catches
    // a misspelt name at the top level too.
    for (const char* doc : {R"([])", R"({})", R"({"steps": {}})", R"({"steps": [], "step": []})"}) {
        EXPECT_FALSE(ParseScript(json::parse(doc), &error)) << doc;
        EXPECT_FALSE(error.empty());
    }
    // An empty list is a valid script; it just has nothing to do.
    EXPECT_TRUE(ParseScript(json::parse(R"({"steps": []})"), &error));

    // JSON text cannot hold them, but a script built in code can.
    json infinite = {
        {"steps", {{{"at", std::numeric_limits<double>::infinity()}, {"stop", true}}}}};
    EXPECT_FALSE(ParseScript(infinite, &error));
    EXPECT_EQ(error, "step 1: \"at\" must be a finite number");
    // The first coordinate is finite and the second is not, so checking the first alone would not
    // be enough.
    json nan = {{"steps", {{{"tap", {1.0, std::nan("")}}}}}};
    EXPECT_FALSE(ParseScript(nan, &error));
    EXPECT_EQ(error, "step 1: \"tap\" must hold finite numbers");
}

TEST(ScriptParse, FilesThatCannotBeReadOrParsedSaySo) {
    // The process id keeps test processes running side by side out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() /
               ("scuffleton_script_parse_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_FALSE(Scuffleton::LoadScript((dir / "absent.json").string(), &error));
    // A file that cannot be read gives its path and the system's reason. A fault found in a step,
    // checked at the end of this test, puts the word script in front.
    EXPECT_EQ(error, (dir / "absent.json").string() + ": No such file or directory");
    // A folder is no script either, and says so instead of throwing.
    EXPECT_FALSE(Scuffleton::LoadScript(dir.string(), &error));
    EXPECT_EQ(error, dir.string() + ": Is a directory");

    auto bad = dir / "bad.json";
    // Three ways to fail in the JSON parser itself: text that breaks off, a number written
    // correctly but too large for a double, and an empty file.
    for (const char* text :
         {R"({"steps": [ {"stop": true}, )", R"({"steps": [{"at": 1e999}]})", ""}) {
        // Opening the stream empties the file, so no text remains from the previous round, and the
        // stream closes at the end of the statement, before the script is loaded.
        std::ofstream(bad) << text;
        EXPECT_FALSE(Scuffleton::LoadScript(bad.string(), &error)) << text;
        EXPECT_NE(error.find("is not valid JSON"), std::string::npos) << error;
    }

    auto wrong = dir / "wrong.json";
    // This file is valid JSON, so it gets past the parser and is refused for the step's meaning.
    std::ofstream(wrong) << R"({"steps": [{"stop": "yes"}]})";
    EXPECT_FALSE(Scuffleton::LoadScript(wrong.string(), &error));
    EXPECT_EQ(error, "script " + wrong.string() + ": step 1: \"stop\" must be true");
    // The checks above do not end the test when they fail, so the folder is still removed after a
    // failed one.
    std::filesystem::remove_all(dir);
}
