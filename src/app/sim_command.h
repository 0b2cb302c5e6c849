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

// The most matches per mini-game and the most worker processes a run takes.
constexpr int kMaxMatches = 1000000;
constexpr int kMaxJobs = 256;

// The machine's cores (1 when it does not say), at most kMaxJobs: the default worker count.
int Cores();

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
