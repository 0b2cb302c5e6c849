#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Integers and floats by string key, kept in a JSON file (an object of numbers).
//
// - A missing file means defaults. An unreadable or corrupt file also means defaults, with a
//   warning in the engine log; the bad file is renamed beside the good one (FILE.corrupt-N) so
//   nothing that could still be read is overwritten. If it cannot be moved aside, Save refuses
//   to replace it.
// - Save writes atomically (see WriteFileAtomically); a leftover temporary file from a write
//   that was cut short is never read. Unsaved changes are saved when the store is destroyed.
// - A key may have a range (SetRange); stored values outside it are clamped when read.
// - A key holds one number: GetInt reads a float rounded toward zero, GetFloat reads an int.
class PreferencesStore {
  public:
    // A store in memory only: it never reads or writes a file.
    PreferencesStore() = default;
    // Loads `file` now; Save writes it.
    explicit PreferencesStore(std::filesystem::path file);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // The store game code uses (the app sets it at launch). Without one set, a store in memory
    // only, so code that runs without an app still works.
    static PreferencesStore& Current();
    // Makes `store` the current one; null goes back to a fresh in-memory store. A store that
    // is destroyed while current stops being current.
    static void SetCurrent(PreferencesStore* store);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetInt(const std::string& key, int value);
    // Values that are not finite are refused (the file could not hold them).
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    void DeleteKey(const std::string& key);

    // Clamps what GetInt and GetFloat return for `key` to [min, max].
    void SetRange(const std::string& key, double min, double max);

    // Writes the file if anything changed since the last save. False when the write failed
    // (the reason is in the log and the old file is intact); the changes stay to be saved.
    bool Save();

    const std::filesystem::path& path() const { return path_; }
    bool unsaved() const { return dirty_; }
    // Every warning this store has given, oldest first.
    const std::vector<std::string>& warnings() const { return warnings_; }

  private:
    struct Value {
        bool isInt = false;
        std::int64_t i = 0;
        double f = 0;
        double AsDouble() const { return isInt ? double(i) : f; }
    };

    void Load();
    // Moves a file that could not be used out of the way, keeping it for the player.
    void SetAside(const std::string& reason);
    void Warn(const std::string& text);
    double Clamped(const std::string& key, double v) const;

    std::filesystem::path path_;
    std::map<std::string, Value> values_;
    std::map<std::string, std::pair<double, double>> ranges_;
    std::vector<std::string> warnings_;
    bool dirty_ = false;
    bool blocked_ = false;  // a bad file is still in the way: never overwrite it
};

}  // namespace engine
