#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Engine;
}

namespace Scuffleton::Sim {

// What a seat holds in a simulated match: the seat panel's own words.
using Seats = std::array<std::string, 4>;

// One match to play: the mini-game, the seats, the adventure level whose bonus the bots get,
// and the seed of the match's own engine.
struct MatchSetup {
    std::string scene;  // "Game1" ...
    int index = 0;      // place among the matches of that mini-game
    Seats seats{"BOT", "BOT", "BOT", "BOT"};
    int level = 0;
    std::uint64_t seed = 1;
};

// How a match was decided, read at the moment it was decided.
enum class End {
    LastSurvivor,  // one character left
    NoneLeft,      // the last ones went out together
    Clock,         // the clock reached 0 with two or more left
    Other,         // the only person went out with two or more bots left
    Unfinished,    // no result within the time a match can take: a fault
};
const char* EndName(End end);
End EndFromName(const std::string& name);

// What one match came to.
struct MatchRecord {
    std::string scene;
    int index = 0;
    std::uint64_t seed = 0;
    End end = End::Unfinished;
    // Seconds of running game time from the release to the decision (time under a full-screen
    // advert is not play).
    double length = 0;
    struct Seat {
        bool present = false;   // not "NONE"
        bool survived = false;  // still in the character list when the match was decided
        bool won = false;       // the one character left
    };
    std::array<Seat, 4> seats{};
    int outs = 0;           // characters that went out
    bool shownWin = false;  // the result panel showed a win
};

nlohmann::json ToJson(const MatchRecord& r);
// False when `j` is not a record as ToJson writes it.
bool FromJson(const nlohmann::json& j, MatchRecord* r);

// A seed of its own for every match, from the run's seed, the mini-game and the match's place,
// so the figures do not depend on how the matches are shared between workers.
std::uint64_t MatchSeed(std::uint64_t runSeed, const std::string& scene, int index);

// Game time a match may take before it counts as unfinished: the countdown, a full-screen
// advert, two minutes of clock and the result delay, with room to spare.
constexpr double kMatchTimeout = 200;

// Plays one match headless in a fresh engine, from Play on the seat panel to the result line.
MatchRecord PlayMatch(const MatchSetup& setup);

// The game on `engine` as the menu leaves it before a quick game (the app state past its
// launch pass), with no scene loaded yet.
void SetUpQuickGame(engine::Engine& engine);
// Sets the current scene's seat panel to `seats` and presses its Play button; false when the
// scene has no seat panel.
bool PressPlay(const Seats& seats);

}  // namespace Scuffleton::Sim
