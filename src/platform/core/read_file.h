#pragma once
#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

struct FileRead {
    enum class Status {
        Ok,
        Missing,     // no file of that name
        Unreadable,  // there, but it could not be read (a folder, no permission, an I/O error)
        TooLarge,    // larger than the caller's limit; nothing was read
    };
    Status status = Status::Ok;
    std::string text;
    std::string reason;  // for the last three: why, in a few words ("Is a directory")
    int error = 0;       // errno, where the system gave one
    bool ok() const { return status == Status::Ok; }
};

// Reads the whole file at exactly `path` (no expansion). Never throws for what the file
// system does: a folder, a device, a file that vanishes or fails halfway are all reported.
FileRead ReadFile(const std::string& path,
                  std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Parses a whole JSON text. False with the reason when it is not JSON, when something
// follows the value (a NUL byte included: the parser would stop there and drop the tail) or
// when a number is too large to hold.
bool ParseJsonText(const std::string& text, nlohmann::json* doc, std::string* why);

}  // namespace engine
