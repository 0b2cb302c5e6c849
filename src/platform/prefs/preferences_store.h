#pragma once
#include <cstdint>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Integers and floats by string key, kept in a JSON file (an object of numbers).
//
// - A missing file means defaults. A file whose contents cannot be used (not a JSON object of
//   numbers, trailing bytes or a NUL after the object, larger than kMaxFileBytes, a folder)
//   also means defaults: it is renamed beside the good one (FILE.corrupt-N) so nothing that
//   could still be read is overwritten. If it cannot be moved aside, Save refuses to replace it.
// - A file that is there but cannot be read just now (no permission, an I/O error) is left as
//   it is: defaults for this run, and no save replaces it.
// - A file with some values that are not numbers keeps the others; those keys are dropped and
//   a copy of the file as it was is kept (FILE.corrupt-N).
// - Every warning goes to the engine log and to `tell` (standard error by default).
// - Save writes atomically (see WriteFileAtomically) through a symbolic link to its target; a
//   leftover temporary file from a write that was cut short is never read. A save that would
//   write the bytes the file already holds writes nothing. Keys the game does not know (none
//   written this run and no range set) are kept up to kMaxUnknownKeys, the rest dropped on save.
//   Unsaved changes are saved when the store is destroyed.
// - A key may have a range (SetRange); stored values outside it are clamped when read.
// - A key holds one number: GetInt reads a float rounded toward zero, GetFloat reads an int.
class PreferencesStore {
  public:
    // A store in memory only: it never reads or writes a file.
    PreferencesStore() = default;
    using Tell = std::function<void(const std::string&)>;
    // A file larger than this is refused (a few keys take a hundred bytes).
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr std::size_t kMaxUnknownKeys = 32;

    // Loads `file` now; Save writes it. Warnings also go to `tell`, or to standard error.
    explicit PreferencesStore(std::filesystem::path file, Tell tell = {});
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
    // Keeps a copy of what the file held under a FILE.corrupt-N name; that name, or empty.
    std::filesystem::path CopyAside(const std::string& text);
    std::filesystem::path FreeAsideName() const;
    // Drops unknown keys beyond kMaxUnknownKeys.
    void TrimUnknownKeys();
    void Warn(const std::string& text);
    double Clamped(const std::string& key, double v) const;

    std::filesystem::path path_;
    std::map<std::string, Value> values_;
    std::map<std::string, std::pair<double, double>> ranges_;
    std::vector<std::string> warnings_;
    Tell tell_;
    std::set<std::string> written_;        // keys set this run: the game knows them
    std::optional<std::string> onDisk_;   // the bytes the file holds, as far as this store knows
    bool dirty_ = false;
    bool blocked_ = false;  // a bad file is still in the way: never overwrite it
};

}  // namespace engine
