/*
 * Reads one input as ad settings twice, parsed from memory and then loaded from a scratch file,
 * and aborts if the two verdicts or the two results differ. Both readings begin from the same
 * non-default settings, so a refused input can be seen to leave them untouched. Accepted values
 * must also lie in range, and the loader's error must contain the path of the file it refused.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "check.h"
#include "platform/ads/ad_behaviour.h"
#include "platform/core/read_file.h"
#include "targets.h"

namespace fuzz_targets {

namespace {

using engine::ads::AdBehaviour;
using engine::ads::FormatBehaviour;

bool Same(const FormatBehaviour& a, const FormatBehaviour& b) {
    return a.latency == b.latency && a.outcome == b.outcome && a.chance == b.chance &&
           a.message == b.message;
}
bool Same(const AdBehaviour& a, const AdBehaviour& b) {
    return Same(a.first.banner, b.first.banner) &&
           Same(a.first.interstitial, b.first.interstitial) && Same(a.first.video, b.first.video) &&
           Same(a.second.banner, b.second.banner) && Same(a.second.video, b.second.video);
}

void CheckFormat(const FormatBehaviour& f) {
    // The finite test is needed here because infinity would pass the lower bound alone.
    FUZZ_CHECK(std::isfinite(f.latency) && f.latency >= 0);
    // No finite test is needed: NaN fails both comparisons and an infinity fails one of them.
    FUZZ_CHECK(f.chance >= 0 && f.chance <= 1);
}

// A start that differs from the defaults, so "left as it was" can be told from "reset".
AdBehaviour Start() {
    AdBehaviour b;
    b.first.video.latency = 3.5;
    b.second.banner.outcome = FormatBehaviour::Outcome::Fail;
    b.second.banner.message = "no banner today";
    return b;
}

}  // namespace

int AdBehaviour(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The same reading of the text as the file loader's: a NUL byte ends nothing, it is refused.
    nlohmann::json doc;
    std::string why;
    bool json = engine::ParseJsonText(text, &doc, &why);
    bool parsed = false;
    engine::ads::AdBehaviour fromMemory = Start();
    if (json) {
        std::string error;
        parsed = engine::ads::ParseAdBehaviour(doc, fromMemory, &error);
        if (parsed) {
            for (const auto* f :
                 {&fromMemory.first.banner, &fromMemory.first.interstitial, &fromMemory.first.video,
                  &fromMemory.second.banner, &fromMemory.second.video})
                CheckFormat(*f);
        } else {
            // A refused file changes nothing and says why.
            FUZZ_CHECK(Same(fromMemory, Start()));
            FUZZ_CHECK(!error.empty());
        }
    }
    const auto path = ScratchFolder("ads") / "ads.json";
    WriteInput(path, data, size);
    engine::ads::AdBehaviour fromFile = Start();
    std::string error;
    bool loaded = engine::ads::LoadAdBehaviour(path.string(), fromFile, &error);
    // Text that is not JSON leaves `parsed` false, so the loader has to refuse it too.
    FUZZ_CHECK(loaded == parsed);
    // Holds for refusals as well, where both sides must still equal Start().
    FUZZ_CHECK(Same(fromFile, fromMemory));
    if (!loaded) FUZZ_CHECK(error.find(path.string()) != std::string::npos);
    return 0;
}

}  // namespace fuzz_targets
