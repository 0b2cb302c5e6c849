#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/sim_match.h"

namespace Scuffleton::Sim {

struct RunOutcome {
    bool ok = false;
    std::string error;                 // what went wrong, with the match to replay
    std::vector<MatchRecord> records;  // in the order of the setups
    int jobs = 1;                      // the processes that played the matches
    long peakMemoryKb = 0;             // the largest peak resident size of a process that played
};

// Called after every match that is in, from the calling process.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

// Plays every match, each in its own fresh engine. With jobs > 1 that many worker processes
// (forked from this one) take the matches one at a time as each is free and send their records
// back through pipes; each match has its own seed, so the records are the same for any number of
// jobs. Call it with no engine alive: every match makes its own.
RunOutcome RunMatches(const std::vector<MatchSetup>& matches, int jobs,
                      const Progress& progress = nullptr);

// This process's peak resident size so far, in kilobytes.
long PeakMemoryKb();

}  // namespace Scuffleton::Sim
