#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine::ads {

// How one kind of advert of one network answers a load: after `latency` seconds of game time
// it fills, fails, or fills with probability `chance` (drawn from the engine's generator when
// the load starts, so a seeded run answers the same way every time).
struct FormatBehaviour {
    enum class Outcome { Fill, Fail, Chance };
    double latency = 1.0;
    Outcome outcome = Outcome::Fill;
    double chance = 1.0;
    // What a failed load reports; empty: the network's own "no fill" text.
    std::string message;
};

// The simulated networks' answers, per network and format. The defaults fill everything after
// one second.
struct AdBehaviour {
    struct First {
        FormatBehaviour banner, interstitial, video;
    } first;
    struct Second {
        FormatBehaviour banner, video;
    } second;
};

// Reads the form
//   {"first": {"banner": F, "interstitial": F, "video": F}, "second": {"banner": F, "video": F}}
// with F = {"latency": seconds, "outcome": "fill" | "fail" | probability, "message": text};
// whatever is left out keeps the value it has in `out`. Unknown keys and wrong values are
// refused: false, `out` untouched and `error` saying what is wrong and where.
bool ParseAdBehaviour(const nlohmann::json& doc, AdBehaviour& out, std::string* error);
// The same from a JSON file; `error` names the file.
bool LoadAdBehaviour(const std::string& path, AdBehaviour& out, std::string* error);

}  // namespace engine::ads
