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
    // Adds "t" and "kind" and hands the event to every sink that takes its kind.
    void Emit(const std::string& kind, nlohmann::json fields = nlohmann::json::object());
    // A sink for events of one kind only, or of every kind when `kind` is empty.
    int AddSink(Sink sink, std::string kind = {});
    void RemoveSink(int id);
    // Whether an event of this kind would reach a sink: callers that build costly fields for
    // frequent events ask first.
    bool Wants(const std::string& kind) const;

  private:
    struct Entry {
        int id;
        std::string kind;  // empty: every kind
        Sink sink;
    };
    std::function<double()> clock_;
    std::vector<Entry> sinks_;
    int nextId_ = 1;
};

}  // namespace engine
