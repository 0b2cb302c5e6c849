#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// The event log: one JSON object per line, each with "t" (seconds of app time) and "kind".
// Sinks see every event as it is emitted; tests and tools attach their own.
class EventLog {
  public:
    using Sink = std::function<void(const nlohmann::json&)>;

    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // Adds "t" and "kind" and hands the event to every sink.
    void Emit(const std::string& kind, nlohmann::json fields = nlohmann::json::object());
    int AddSink(Sink sink);
    void RemoveSink(int id);

  private:
    std::function<double()> clock_;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextId_ = 1;
};

}  // namespace engine
