#pragma once
#include <array>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim_match.h"

namespace Scuffleton::Sim {

// The figures of one mini-game over its matches. Shares are fractions 0..1 of its matches;
// lengths and the rate of outs count finished matches only.
struct GameFigures {
    std::string scene;
    int matches = 0;
    int unfinished = 0;
    double meanLength = 0;
    double longest = 0;
    double clockShare = 0;
    double survivorShare = 0;
    double noneLeftShare = 0;
    double otherShare = 0;
    double shownWinShare = 0;  // matches whose result panel showed a win
    struct Seat {
        int played = 0;            // matches the seat took part in
        double winShare = 0;       // of all the mini-game's matches: the one left
        double survivalShare = 0;  // of the matches it played: still in when decided
    };
    std::array<Seat, 4> seats{};
    double outsPerMinute = 0;
};

// Figures per mini-game, in the order of `scenes`; records of other scenes are ignored.
std::vector<GameFigures> Aggregate(const std::vector<MatchRecord>& records,
                                   const std::vector<std::string>& scenes);

// A fixed-width table, one line per mini-game.
void PrintTable(const std::vector<GameFigures>& figures, std::ostream& out);

nlohmann::json ToJson(const GameFigures& f);

}  // namespace Scuffleton::Sim
