#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/sim_report.h"

namespace Scuffleton::Sim {

// One mini-game's figures for the balance report.
struct BalanceGame {
    GameFigures bots;      // four bots
    GameFigures standing;  // seat 1 a person who never moves, seats 2 to 4 bots
    // Of the bots-only matches, the share still going after each of kPastSeconds.
    std::array<double, 3> past{};
    // A later part of the hazard's schedule that only long matches see, if the mini-game has
    // one worth watching: what it is, when it starts, and the share of bots-only matches
    // that lasted that long.
    std::string laterPhase;
    double laterPhaseAt = 0;
    double laterPhaseShare = 0;
};

constexpr std::array<double, 3> kPastSeconds{30, 60, 90};

struct BalanceReport {
    std::uint64_t seed = 0;
    int matches = 0;  // per mini-game and seating
    std::vector<BalanceGame> games;
};

// The goals the report checks.
constexpr double kFairSpread = 0.06;  // largest gap between two seats' shares
constexpr double kShortestMean = 15, kLongestMean = 100;
constexpr double kLaterPhaseShare = 0.1;

// A seat's share for fairness: the matches it was still in when they were decided. That is
// its win share where no match ends at the clock, and adds the matches it saw to the end
// where some do.
double InAtTheEnd(const GameFigures& f, int seat);
// Largest minus smallest InAtTheEnd over the seats that played.
double SeatSpread(const GameFigures& f);
// The average seat's InAtTheEnd: what a bot in any seat can expect.
double AverageSeat(const GameFigures& f);

bool FairSeats(const BalanceGame& g);
// The standing person wins (is still in at the decision) no more often than a bot in its
// seat would in a bots-only match.
bool StandingNoBetter(const BalanceGame& g);
bool Lively(const BalanceGame& g);

// docs/balance.md; `chart` is the file name of the chart beside it.
void WriteBalanceMarkdown(const BalanceReport& report, const std::string& chart, std::ostream& out);
// The chart: InAtTheEnd per seat per mini-game, bots only, as bars in the seats' colours.
void WriteBalanceChart(const BalanceReport& report, std::ostream& out);

}  // namespace Scuffleton::Sim
