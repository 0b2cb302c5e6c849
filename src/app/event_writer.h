#pragma once
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace Scuffleton {

// Writes the event log as JSON Lines to a file or to standard output ("-").
class EventWriter {
  public:
    // Opens (and empties) the file at exactly `path`; nothing, with a message, if it cannot.
    static std::unique_ptr<EventWriter> Open(const std::string& path, std::string* error);

    void Write(const nlohmann::json& event);
    // Flushes; false, with a message, if any line could not be written.
    bool Finish(std::string* error);

  private:
    EventWriter() = default;
    std::string path_;
    std::ofstream file_;
    std::ostream* out_ = nullptr;
};

}  // namespace Scuffleton
