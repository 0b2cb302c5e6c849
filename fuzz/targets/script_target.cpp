/*
 * Runs one input through the script parser twice, from memory and from a scratch file, and aborts
 * if one accepts what the other refuses. A script accepted from memory is checked step by step for
 * the fields its action depends on. The loaded one is then compared by step count only, while a
 * refusal has to come with an error, which for the file must contain its path.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/script.h"
#include "check.h"
#include "platform/core/read_file.h"
#include "targets.h"

namespace fuzz_targets {

namespace {

using Action = Scuffleton::ScriptStep::Action;

bool FinitePoint(engine::Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= 1e6f &&
           std::abs(p.y) <= 1e6f;
}

// What a parsed script promises the player of its steps.
void CheckScript(const Scuffleton::Script& script) {
    int number = 0;
    for (const auto& s : script.steps) {
        // Steps count from 1 without gaps, so a script of three steps has to carry 1, 2, 3 in that
        // order.
        FUZZ_CHECK(s.number == ++number);
        FUZZ_CHECK(std::isfinite(s.time) && s.time >= 0);
        switch (s.action) {
            case Action::Click:
            case Action::Dump:
            case Action::Screenshot:
                FUZZ_CHECK(!s.name.empty());
                break;
            case Action::Tap:
                FUZZ_CHECK(FinitePoint(s.from));
                break;
            case Action::Drag:
                FUZZ_CHECK(FinitePoint(s.from) && FinitePoint(s.to));
                FUZZ_CHECK(std::isfinite(s.seconds) && s.seconds >= 0);
                break;
            case Action::Stick:
                // NaN fails these comparisons too, so no separate finite test is needed.
                FUZZ_CHECK(std::abs(s.stick.x) <= 1 && std::abs(s.stick.y) <= 1);
                // A stick step needs a seat just as a release does, so it goes on into that check.
                [[fallthrough]];
            case Action::Release:
                FUZZ_CHECK(s.seat >= 1 && s.seat <= 4);
                break;
            case Action::Key:
                FUZZ_CHECK(!s.name.empty() && s.scancode > 0);
                break;
            case Action::Focus:
            case Action::Stop:
                break;
            case Action::Until:
                FUZZ_CHECK(std::isfinite(s.timeout) && s.timeout > 0);
                // Only a wait for a scene depends on the name; the other waits may leave it empty.
                if (s.wait == Scuffleton::ScriptStep::Wait::Scene) FUZZ_CHECK(!s.name.empty());
                break;
        }
        FUZZ_CHECK(!s.Describe().empty());
    }
}

}  // namespace

int Script(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The same reading of the text as the file loader's: a NUL byte ends nothing, it is refused.
    nlohmann::json doc;
    std::string why;
    std::optional<Scuffleton::Script> fromMemory;
    if (engine::ParseJsonText(text, &doc, &why)) {
        std::string error;
        fromMemory = Scuffleton::ParseScript(doc, &error);
        if (fromMemory)
            CheckScript(*fromMemory);
        else
            FUZZ_CHECK(!error.empty());
    }
    const auto path = ScratchFolder("script") / "script.json";
    WriteInput(path, data, size);
    std::string error;
    auto fromFile = Scuffleton::LoadScript(path.string(), &error);
    // The file says the same as the text it holds.
    FUZZ_CHECK(fromFile.has_value() == fromMemory.has_value());
    if (!fromFile) FUZZ_CHECK(error.find(path.string()) != std::string::npos);
    // Both optionals hold a script here, because the verdicts were found equal above.
    if (fromFile) FUZZ_CHECK(fromFile->steps.size() == fromMemory->steps.size());
    return 0;
}

}  // namespace fuzz_targets
