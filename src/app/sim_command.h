#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/sim_match.h"

namespace Scuffleton::Sim {

// What `scuffleton sim` is asked for.
struct SimOptions {
    std::vector<std::string> games;  // scene names, in the order asked, each once
    int matches = 100;               // per mini-game
    std::uint64_t seed = 1;
    Seats seats{"BOT", "BOT", "BOT", "BOT"};
    int level = 0;
    int jobs = 1;
    bool json = false;
};

// The mini-games that can be played: those with a scene builder, in menu order.
std::vector<std::string> PlayableGames();

// Parses `scuffleton sim ...` (argv[0] is "sim"). Returns nothing when the run should go on,
// or the exit code once the message (or the help) has been written.
std::optional<int> ParseSimCommandLine(int argc, const char* const* argv, SimOptions* options,
                                       std::ostream& out, std::ostream& err);

// Every match the options ask for, with its own seed.
std::vector<MatchSetup> PlanMatches(const SimOptions& options);

// Plays the matches and writes the table (or JSON) to `out`; a progress bar goes to `err`
// when `progressBar` is set. Returns the exit code: 1 when a match did not finish or a worker
// failed.
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err, bool progressBar);

// `scuffleton sim ...` from main().
int SimMain(int argc, const char* const* argv);

}  // namespace Scuffleton::Sim
