#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Scuffleton {

// A file that could not be written, opened or read, or text that is not the JSON of the type
// asked for. what() names the file and the cause.
class JsonWrapperError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Saves an object as a JSON text file and loads it back, through nlohmann-json's to_json and
// from_json for T. Every failure throws JsonWrapperError; the file is closed in every case.
class JsonWrapper {
  public:
    JsonWrapper() = delete;

    // Creates or replaces the file at `_path` with the JSON of `data` (compact form).
    template <class T>
    static void SaveJson(const T& data, const std::filesystem::path& _path) {
        std::string text;
        try {
            text = nlohmann::json(data).dump();
        } catch (const nlohmann::json::exception& e) {
            throw JsonWrapperError("cannot save " + _path.string() + ": " + e.what());
        }
        WriteText(_path, text);
    }

    // Reads the file at `_path` and turns its JSON into a T.
    template <class T>
    static T LoadJson(const std::filesystem::path& _path) {
        const std::string text = ReadText(_path);
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw JsonWrapperError("cannot load " + _path.string() + ": " + e.what());
        }
    }

  private:
    static void WriteText(const std::filesystem::path& path, const std::string& text);
    static std::string ReadText(const std::filesystem::path& path);
};

}  // namespace Scuffleton
