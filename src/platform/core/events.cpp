#include "platform/core/events.h"

#include <algorithm>

namespace engine {

void EventLog::Emit(const std::string& kind, nlohmann::json fields) {
    if (!Wants(kind)) return;
    nlohmann::json e = nlohmann::json::object();
    // Rounded to the microsecond so the log reads the same on every machine.
    double t = clock_ ? clock_() : 0.0;
    e["t"] = static_cast<double>(static_cast<long long>(t * 1e6 + 0.5)) / 1e6;
    e["kind"] = kind;
    for (auto& [k, v] : fields.items()) e[k] = v;
    // Copy: a sink may add or remove sinks.
    auto sinks = sinks_;
    for (auto& s : sinks)
        if (s.kind.empty() || s.kind == kind) s.sink(e);
}

int EventLog::AddSink(Sink sink, std::string kind) {
    sinks_.push_back({nextId_, std::move(kind), std::move(sink)});
    return nextId_++;
}

void EventLog::RemoveSink(int id) {
    sinks_.erase(
        std::remove_if(sinks_.begin(), sinks_.end(), [&](auto& s) { return s.id == id; }),
        sinks_.end());
}

bool EventLog::Wants(const std::string& kind) const {
    return std::any_of(sinks_.begin(), sinks_.end(),
                       [&](const Entry& s) { return s.kind.empty() || s.kind == kind; });
}

}  // namespace engine
