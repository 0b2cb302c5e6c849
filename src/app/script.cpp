/*
 * Turns a script file into a list of checked steps, so that mistakes are reported before anything
 * is played. LoadScript reads the text and parses the JSON, ParseScript checks the top level, and
 * ParseStep builds each step with small readers that check one value apiece. A reader rejects a
 * value by throwing a Fault, which ParseScript catches and turns into a message with the step's
 * number, so no Fault reaches the caller. Describe goes the other way and names a parsed step for
 * messages during play.
 */
#include "app/script.h"

#include <cmath>
#include <set>
#include <sstream>

#include "platform/core/read_file.h"
#include "platform/sdl/front_end.h"

namespace Scuffleton {

namespace {

using nlohmann::json;
using Action = ScriptStep::Action;

// Points beyond this are surely a mistake, and would not survive the trip to float.
constexpr double kMaxCoordinate = 1e6;

// Maps the key that names an action in the file to its enum value. A new action needs an entry
// here, a case in ParseStep, Describe and the player's Run, and a place in the "has no action"
// message, which spells the names out by hand.
const std::vector<std::pair<std::string, Action>>& ActionKeys() {
    static const std::vector<std::pair<std::string, Action>> keys = {
        {"click", Action::Click},           {"tap", Action::Tap},         {"drag", Action::Drag},
        {"stick", Action::Stick},           {"release", Action::Release}, {"key", Action::Key},
        {"focus", Action::Focus},           {"dump", Action::Dump},
        {"screenshot", Action::Screenshot}, {"stop", Action::Stop},       {"until", Action::Until}};
    return keys;
}

// A fault in the step being read; caught per step and turned into the message.
struct Fault {
    std::string message;
};

// Being noreturn, it lets the readers test a value and then carry on as if it is good, with no
// else branch.
[[noreturn]] void Fail(const std::string& message) {
    throw Fault{message};
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// The type is tested before get, because get on a wrong type throws the JSON library's own
// exception, which the catch for Fault in ParseScript would not handle.
double Number(const json& j, const std::string& what) {
    if (!j.is_number()) Fail(what + " must be a number");
    double v = j.get<double>();
    if (!std::isfinite(v)) Fail(what + " must be a finite number");
    return v;
}

// Zero is fine for "at", "after" and a drag's length, but not for a timeout, so the caller
// chooses.
double Seconds(const json& j, const std::string& what, bool allowZero) {
    double v = Number(j, what);
    if (v < 0 || (!allowZero && v == 0))
        Fail(what + (allowZero ? " must be 0 or more seconds" : " must be more than 0 seconds"));
    // The limit itself is allowed: 86400 passes and 86401 is refused.
    if (v > kMaxScriptSeconds)
        Fail(what + " must be at most " + std::to_string(int(kMaxScriptSeconds)) +
             " seconds (a day of game time)");
    return v;
}

// Takes exactly two numbers. The range is checked while they are still doubles, before the cast to
// float; 1000000 passes and 1000001 does not.
engine::Vec2 Point(const json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        Fail(what + " must be [x, y] in world pixels");
    double x = j[0].get<double>(), y = j[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y)) Fail(what + " must hold finite numbers");
    if (std::abs(x) > kMaxCoordinate || std::abs(y) > kMaxCoordinate)
        Fail(what + " is far outside any screen");
    return {static_cast<float>(x), static_cast<float>(y)};
}

int Seat(const json& j, const std::string& what) {
    // The integer test comes first, so the range is read only from whole numbers. A seat written
    // as 2.0 is refused, since the parser stores it as a floating-point number.
    if (!j.is_number_integer() || j.get<long long>() < 1 || j.get<long long>() > 4)
        Fail(what + " must be a seat number 1 to 4");
    return static_cast<int>(j.get<long long>());
}

std::string Name(const json& j, const std::string& what) {
    if (!j.is_string() || j.get<std::string>().empty()) Fail(what + " must be a non-empty string");
    return j.get<std::string>();
}

// Only the listed keys; each one required unless optional.
void Keys(const json& obj, const std::string& what, const std::set<std::string>& required,
          const std::set<std::string>& optional = {}) {
    if (!obj.is_object()) Fail(what + " must be an object");
    // Unknown keys are reported before missing ones, so a drag with "second" is told about that
    // key rather than that it needs "seconds".
    for (auto& [k, v] : obj.items())
        if (!required.count(k) && !optional.count(k))
            Fail(what + " has an unknown key " + Quoted(k));
    // Callers index the required keys straight after this returns. On a const json, operator[] has
    // undefined behaviour for an absent key, so this check has to come before those lookups.
    for (auto& k : required)
        if (!obj.contains(k)) Fail(what + " needs " + Quoted(k));
}

// Sorts the keys into actions and known extras, then reads the timing that all steps share, and
// last the value of the one action. The step's number stays 0 here; ParseScript fills it in.
ScriptStep ParseStep(const json& j) {
    if (!j.is_object()) Fail("must be an object");
    ScriptStep s;
    std::vector<std::string> actions;
    for (auto& [k, v] : j.items()) {
        bool isAction = false;
        for (auto& [key, action] : ActionKeys())
            if (k == key) {
                actions.push_back(k);
                // With two action keys the later one overwrites the earlier, which does no harm
                // because the count check below rejects the step.
                s.action = action;
                isAction = true;
            }
        if (isAction) continue;
        if (k != "at" && k != "after" && k != "timeout" && k != "name" && k != "comment")
            Fail("unknown key " + Quoted(k));
    }
    if (actions.empty())
        Fail(
            "has no action (one of click, tap, drag, stick, release, key, focus, dump, screenshot, "
            "stop, until)");
    if (actions.size() > 1)
        Fail("has more than one action (" + actions[0] + " and " + actions[1] + ")");

    if (j.contains("at") && j.contains("after")) Fail("has both \"at\" and \"after\"");
    // With neither key, absolute stays false and time stays 0, so the step falls due at the
    // previous step's time.
    if (j.contains("at")) {
        s.absolute = true;
        s.time = Seconds(j["at"], "\"at\"", true);
    } else if (j.contains("after")) {
        s.time = Seconds(j["after"], "\"after\"", true);
    }
    if (j.contains("comment") && !j["comment"].is_string()) Fail("\"comment\" must be a string");
    // The key check above lets "timeout" and "name" through for every action, so they are refused
    // here where they would have no effect.
    if (s.action != Action::Until) {
        if (j.contains("timeout")) Fail("\"timeout\" belongs to an \"until\" step");
        if (j.contains("name")) Fail("\"name\" belongs to an \"until\" step");
    }

    // The checks above leave exactly one entry in actions, so this key is sure to exist.
    const json& a = j[actions[0]];
    switch (s.action) {
        case Action::Click:
            s.name = Name(a, "\"click\"");
            break;
        case Action::Dump:
            s.name = Name(a, "\"dump\"");
            break;
        case Action::Screenshot:
            s.name = Name(a, "\"screenshot\"");
            break;
        case Action::Tap:
            s.from = Point(a, "\"tap\"");
            break;
        case Action::Drag:
            Keys(a, "\"drag\"", {"from", "to", "seconds"});
            s.from = Point(a["from"], "\"drag\" \"from\"");
            s.to = Point(a["to"], "\"drag\" \"to\"");
            // A drag of 0 seconds is allowed; the player then jumps to the end point and lifts the
            // pointer on its next call.
            s.seconds = Seconds(a["seconds"], "\"drag\" \"seconds\"", true);
            break;
        case Action::Stick: {
            Keys(a, "\"stick\"", {"seat", "x", "y"});
            s.seat = Seat(a["seat"], "\"stick\" \"seat\"");
            double x = Number(a["x"], "\"stick\" \"x\""), y = Number(a["y"], "\"stick\" \"y\"");
            // Each axis is limited on its own, so a full diagonal of 1 and 1 is accepted although
            // it is longer than 1.
            if (std::abs(x) > 1 || std::abs(y) > 1)
                Fail("\"stick\" \"x\" and \"y\" must be -1 to 1");
            s.stick = {static_cast<float>(x), static_cast<float>(y)};
            break;
        }
        case Action::Release:
            s.seat = Seat(a, "\"release\"");
            break;
        case Action::Key: {
            s.name = Name(a, "\"key\"");
            // Key names are SDL's, so a script with keys loads the front end.
            std::string error;
            const engine::sdl::FrontEnd* frontEnd = engine::sdl::LoadFrontEnd(&error);
            if (!frontEnd) Fail("\"key\": " + error);
            int code = frontEnd->scancodeFromName(s.name);
            // A code of 0 is taken to mean that no key has this name.
            if (code == 0)
                Fail("\"key\" " + Quoted(s.name) +
                     " is not a key name (SDL scancode names such as \"Escape\", \"Return\", "
                     "\"W\", \"Up\")");
            s.scancode = code;
            break;
        }
        case Action::Focus:
            if (!a.is_boolean()) Fail("\"focus\" must be true or false");
            s.focus = a.get<bool>();
            break;
        case Action::Stop:
            // Compares with the JSON value true, so false, 1 and the string "true" are all
            // refused.
            if (a != json(true)) Fail("\"stop\" must be true");
            break;
        case Action::Until: {
            // A value that is not a string ends in the same message as an unknown word, instead of
            // making get throw.
            std::string what = a.is_string() ? a.get<std::string>() : "";
            if (what == "result") {
                s.wait = ScriptStep::Wait::Result;
                if (j.contains("name")) Fail("\"name\" only goes with \"until\": \"scene\"");
            } else if (what == "scene") {
                s.wait = ScriptStep::Wait::Scene;
                if (!j.contains("name")) Fail("\"until\": \"scene\" needs the scene's \"name\"");
                s.name = Name(j["name"], "\"name\"");
            } else {
                Fail("\"until\" must be \"result\" or \"scene\"");
            }
            // The default applies only when the key is absent; an explicit 0 is refused, as the
            // wait would have no time to be met.
            s.timeout = j.contains("timeout") ? Seconds(j["timeout"], "\"timeout\"", false)
                                              : kDefaultWaitTimeout;
            break;
        }
    }
    return s;
}

}  // namespace

// Relies on the number set by ParseScript; a step built any other way reads as step 0 unless its
// maker sets it.
std::string ScriptStep::Describe() const {
    std::ostringstream out;
    out << "step " << number << " (";
    switch (action) {
        case Action::Click:
            out << "click " << Quoted(name);
            break;
        case Action::Tap:
            out << "tap";
            break;
        case Action::Drag:
            out << "drag";
            break;
        case Action::Stick:
            out << "stick " << seat;
            break;
        case Action::Release:
            out << "release " << seat;
            break;
        case Action::Key:
            out << "key " << Quoted(name);
            break;
        case Action::Focus:
            out << "focus " << (focus ? "true" : "false");
            break;
        case Action::Dump:
            out << "dump " << Quoted(name);
            break;
        case Action::Screenshot:
            out << "screenshot " << Quoted(name);
            break;
        case Action::Stop:
            out << "stop";
            break;
        case Action::Until:
            out << "until " << (wait == Wait::Result ? "result" : "scene " + Quoted(name));
            break;
    }
    out << ")";
    return out.str();
}

std::optional<Script> ParseScript(const json& doc, std::string* error) {
    // The lookup comes last because it is valid only on an object that has the key.
    if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array()) {
        *error = "a script is an object with a \"steps\" array";
        return std::nullopt;
    }
    for (auto& [k, v] : doc.items())
        if (k != "steps" && k != "comment") {
            *error = "unknown key " + Quoted(k) + " at the top of the script";
            return std::nullopt;
        }
    Script script;
    int number = 0;
    for (const json& j : doc["steps"]) {
        // Counted before parsing, so a fault in the third entry is reported as step 3.
        ++number;
        try {
            // One bad step rejects the whole script, and the steps gathered so far are dropped
            // with it.
            script.steps.push_back(ParseStep(j));
            script.steps.back().number = number;
        } catch (const Fault& f) {
            *error = "step " + std::to_string(number) + ": " + f.message;
            return std::nullopt;
        }
    }
    return script;
}

// The error text is written only on failure and through an unchecked pointer, so callers must pass
// a valid one.
std::optional<Script> LoadScript(const std::string& path, std::string* error) {
    engine::FileRead file = engine::ReadFile(path, kMaxScriptBytes);
    if (!file.ok()) {
        *error = path + ": " + file.reason;
        return std::nullopt;
    }
    json doc;
    std::string why;
    if (!engine::ParseJsonText(file.text, &doc, &why)) {
        *error = "script " + path + " " + why;
        return std::nullopt;
    }
    auto script = ParseScript(doc, &why);
    // Puts the path before the step's own message, as in: script a.json: step 2: "at" must be a
    // number.
    if (!script) *error = "script " + path + ": " + why;
    return script;
}

}  // namespace Scuffleton
