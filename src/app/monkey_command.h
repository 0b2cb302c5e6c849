#pragma once
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include "app/monkey_invariants.h"

namespace Scuffleton::Monkey {

// What `scuffleton monkey` is asked for.
struct MonkeyOptions {
    int events = 2000;
    std::uint64_t seed = 1;
    std::string prefsPath;  // empty: a fresh file in a temporary folder, removed afterwards
};

// What a run came to.
struct MonkeyReport {
    std::optional<Violation> violation;  // the first rule broken, if any
    std::string error;                   // the run could not be made, or the game threw
    int events = 0;                      // inputs sent
    std::uint64_t frames = 0;
    double seconds = 0;                  // game time
    std::map<std::string, int> scenes;   // scene loads by name
    std::map<std::string, int> adverts;  // adverts shown by format
    int results = 0;
    int level = 0;                    // the stored level at the end
    std::uint64_t longestStall = 0;   // most inputs in a row with no scene, result or tick
    std::deque<std::string> recent;  // the last inputs before the end
    bool ok() const { return !violation && error.empty(); }
};

// Parses `scuffleton monkey ...` (argv[0] is "monkey"). Returns nothing when the run should go
// on, or the exit code once the message (or the help) has been written.
std::optional<int> ParseMonkeyCommandLine(int argc, const char* const* argv, MonkeyOptions* options,
                                          std::ostream& out, std::ostream& err);

// Launches the game headless and plays the inputs, checking the invariants after every frame.
MonkeyReport RunMonkey(const MonkeyOptions& options);

// The summary, or what broke, where, and how to replay it.
void PrintReport(const MonkeyOptions& options, const MonkeyReport& report, std::ostream& out);

// `scuffleton monkey ...` from main(): 0 when every invariant held, 1 otherwise.
int MonkeyMain(int argc, const char* const* argv);

}  // namespace Scuffleton::Monkey
