#include "platform/core/events.h"

#include <algorithm>

namespace engine {

void EventLog::Emit(const std::string& kind, nlohmann::json fields) {
    if (sinks_.empty()) return;
    nlohmann::json e = nlohmann::json::object();
    // Rounded to the microsecond so the log reads the same on every machine.
    double t = clock_ ? clock_() : 0.0;
    e["t"] = static_cast<double>(static_cast<long long>(t * 1e6 + 0.5)) / 1e6;
    e["kind"] = kind;
    for (auto& [k, v] : fields.items()) e[k] = v;
    // Copy: a sink may add or remove sinks.
    auto sinks = sinks_;
    for (auto& [id, sink] : sinks) sink(e);
}

int EventLog::AddSink(Sink sink) {
    sinks_.emplace_back(nextId_, std::move(sink));
    return nextId_++;
}

void EventLog::RemoveSink(int id) {
    sinks_.erase(
        std::remove_if(sinks_.begin(), sinks_.end(), [&](auto& p) { return p.first == id; }),
        sinks_.end());
}

}  // namespace engine
