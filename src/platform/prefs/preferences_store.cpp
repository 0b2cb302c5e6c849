/*
 * Keeps number settings in a map in memory and carries them between runs in a JSON file. Loading
 * happens once, in the constructor, and ends with values taken over, the unusable file renamed
 * away, or saving blocked. Setters and deletes change the map and mark it dirty; getters read the
 * map and clamp on the way out. Save trims, turns the map into text, compares that with the bytes
 * last known on disk and writes if they differ. The current store is a plain pointer with an
 * in-memory store behind it.
 */
#include "platform/prefs/preferences_store.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/engine.h"
#include "platform/core/read_file.h"
#include "platform/core/number_text.h"
#include "platform/prefs/atomic_file.h"

namespace engine {

namespace {

// Not owned: whoever sets a store keeps it alive, and the store's destructor clears this pointer.
PreferencesStore* g_current = nullptr;

std::unique_ptr<PreferencesStore>& Fallback() {
    static std::unique_ptr<PreferencesStore> store = std::make_unique<PreferencesStore>();
    return store;
}

// The double that prints as the float's shortest form, so 0.1f is written as 0.1.
double ShortestDouble(float v) {
    // Widening 0.1f directly would give 0.10000000149011612, and that is what the file would show.
    return std::strtod(ShortestText(v).c_str(), nullptr);
}

// Where a save goes: through symbolic links to the file they name, so a linked preferences
// file stays linked.
std::filesystem::path LinkTarget(std::filesystem::path p) {
    std::error_code ec;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(p, ec); ++hops) {
        std::filesystem::path to = std::filesystem::read_symlink(p, ec);
        if (ec) break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p;
}

}  // namespace

PreferencesStore::PreferencesStore(std::filesystem::path file, Tell tell)
    : path_(std::move(file)), tell_(std::move(tell)) {
    // Loading can already warn, so `tell` may be called before the constructor returns.
    Load();
}

PreferencesStore::~PreferencesStore() {
    // A failure here can still be reported through `tell_`, so whatever that function uses must
    // outlive the store.
    if (dirty_) Save();
    if (g_current == this) g_current = nullptr;
}

PreferencesStore& PreferencesStore::Current() {
    return g_current ? *g_current : *Fallback();
}

void PreferencesStore::SetCurrent(PreferencesStore* store) {
    g_current = store;
    // The old in-memory store is destroyed with its values, so a reference taken from Current()
    // while it was in use must not be kept across this call.
    if (!store) Fallback() = std::make_unique<PreferencesStore>();
}

int PreferencesStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // The key's own range applies first, then the limits of int, because casting a double outside
    // them is undefined. A stored 3000000000 reads as 2147483647, and -2.7 reads as -2. The
    // default is returned above without any clamping.
    double v = Clamped(key, it->second.AsDouble());
    v = std::clamp(v, double(std::numeric_limits<int>::min()),
                   double(std::numeric_limits<int>::max()));
    return static_cast<int>(std::trunc(v));
}

float PreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    double v = Clamped(key, it->second.AsDouble());
    // Same order as GetInt: a stored 1e300 comes out as the largest float instead of an undefined
    // conversion.
    v = std::clamp(v, double(std::numeric_limits<float>::lowest()),
                   double(std::numeric_limits<float>::max()));
    return static_cast<float>(v);
}

void PreferencesStore::SetInt(const std::string& key, int value) {
    Value v;
    v.isInt = true;
    v.i = value;
    values_[key] = v;
    // Marks the key as one the game knows, which exempts it from TrimUnknownKeys. Setting an equal
    // value still marks the store dirty; Save finds out that the text is the same.
    written_.insert(key);
    dirty_ = true;
}

void PreferencesStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) return;
    Value v;
    v.f = ShortestDouble(value);
    values_[key] = v;
    written_.insert(key);
    dirty_ = true;
}

void PreferencesStore::DeleteKey(const std::string& key) {
    // The key stays in `written_`, so it still counts as known if it comes back.
    if (values_.erase(key) > 0) dirty_ = true;
}

void PreferencesStore::SetRange(const std::string& key, double min, double max) {
    // std::clamp needs its bounds in order. Values already stored are not altered, and neither is
    // the file; the range acts in Clamped at each read and also makes the key known to
    // TrimUnknownKeys.
    if (min > max) std::swap(min, max);
    ranges_[key] = {min, max};
}

double PreferencesStore::Clamped(const std::string& key, double v) const {
    auto it = ranges_.find(key);
    return it == ranges_.end() ? v : std::clamp(v, it->second.first, it->second.second);
}

void PreferencesStore::TrimUnknownKeys() {
    std::size_t unknown = 0, dropped = 0;
    for (auto it = values_.begin(); it != values_.end();) {
        const bool known = ranges_.count(it->first) > 0 || written_.count(it->first) > 0;
        // Known keys do not reach the counter. The map runs in key order, so with 35 unknown keys
        // the last three by name are dropped, from memory as well as from the next file.
        if (!known && ++unknown > kMaxUnknownKeys) {
            it = values_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    if (dropped > 0)
        Warn("preferences file " + path_.string() + ": " + std::to_string(dropped) +
             " unknown keys dropped (at most " + std::to_string(kMaxUnknownKeys) + " are kept)");
}

bool PreferencesStore::Save() {
    if (!dirty_) return true;
    if (path_.empty()) {
        // A store in memory has nothing to write, so its changes count as saved.
        dirty_ = false;
        return true;
    }
    // `dirty_` stays set, so unsaved() keeps telling the truth and each later Save warns again.
    if (blocked_) {
        Warn("preferences not saved: " + path_.string() +
             " could not be read or moved aside, and is left as it is");
        return false;
    }
    TrimUnknownKeys();
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, v] : values_) {
        if (v.isInt)
            doc[key] = v.i;
        else
            doc[key] = v.f;
    }
    // The JSON object sorts its keys, so equal values give equal text and the comparison below
    // works. A float of 2 is written as 2.0 and therefore loads as a float again.
    std::string text = doc.dump(2) + "\n";
    // The same bytes again would only cost a flush to the disk.
    if (onDisk_ && *onDisk_ == text) {
        dirty_ = false;
        return true;
    }
    std::string error;
    if (!WriteFileAtomically(LinkTarget(path_), text, error)) {
        Warn("preferences not saved: " + error);
        return false;
    }
    // Recorded after the write succeeded; set earlier, a failed save would make the next one
    // believe the file was up to date.
    onDisk_ = std::move(text);
    dirty_ = false;
    return true;
}

void PreferencesStore::Load() {
    FileRead file = ReadFile(path_.string(), kMaxFileBytes);
    switch (file.status) {
        case FileRead::Status::Missing:
            return;  // first launch
        case FileRead::Status::TooLarge:
            SetAside("it is " + file.reason);
            return;
        case FileRead::Status::Unreadable:
            // A folder or a device holds nothing of ours; anything else may be passing (no
            // permission just now, a disk error), and the file may well be good.
            if (file.error == EISDIR || file.error == 0) {
                SetAside("it is not a readable file");
                return;
            }
            // Stops Save from replacing a file whose contents are unknown.
            blocked_ = true;
            Warn("preferences file " + path_.string() + " could not be read (" + file.reason +
                 "); using defaults for this run and leaving the file as it is");
            return;
        case FileRead::Status::Ok:
            break;
    }
    nlohmann::json doc;
    std::string why;
    if (!ParseJsonText(file.text, &doc, &why)) {
        SetAside("it " + why);
        return;
    }
    if (!doc.is_object()) {
        SetAside("it is not a JSON object");
        return;
    }
    std::map<std::string, Value> loaded;
    std::vector<std::string> dropped;
    for (auto& [key, j] : doc.items()) {
        Value v;
        // The JSON library holds a number without a minus sign as unsigned, so -5 takes this
        // branch and 5 the next. 9223372036854775808 is one too large for std::int64_t and falls
        // through to the double.
        if (j.is_number_integer() && !j.is_number_unsigned()) {
            v.isInt = true;
            v.i = j.get<std::int64_t>();
        } else if (j.is_number_unsigned() &&
                   j.get<std::uint64_t>() <=
                       std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
            v.isInt = true;
            v.i = static_cast<std::int64_t>(j.get<std::uint64_t>());
        } else if (j.is_number()) {
            v.f = j.get<double>();
        } else {
            // Not something this store writes; the other values are still the player's.
            dropped.push_back(key);
            continue;
        }
        loaded[key] = v;
    }
    values_ = std::move(loaded);
    if (dropped.empty()) {
        // Remembered just when every value was taken over. After a drop it stays empty, so the
        // next Save cannot mistake its shorter text for what is on disk.
        onDisk_ = std::move(file.text);
        return;
    }
    std::string keys;
    for (auto& k : dropped) keys += (keys.empty() ? "\"" : ", \"") + k + "\"";
    std::filesystem::path copy = CopyAside(file.text);
    Warn("preferences file " + path_.string() + ": " + keys +
         (dropped.size() == 1 ? " is not a number and was" : " are not numbers and were") +
         " dropped; the other values are kept" +
         (copy.empty() ? std::string("; no copy of the old file could be kept")
                       : "; a copy of the old file is kept as " + copy.string()));
    // Written back without them at the next save.
    dirty_ = true;
}

std::filesystem::path PreferencesStore::FreeAsideName() const {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path candidate = path_;
        candidate += ".corrupt-" + std::to_string(n);
        // Looks at the name itself without following links, so a link to nowhere counts as taken.
        // A name whose status cannot be read is passed over too.
        if (std::filesystem::symlink_status(candidate, ec).type() ==
            std::filesystem::file_type::not_found)
            return candidate;
    }
    return {};
}

std::filesystem::path PreferencesStore::CopyAside(const std::string& text) {
    std::filesystem::path aside = FreeAsideName();
    std::string error;
    if (aside.empty() || !WriteFileAtomically(aside, text, error)) return {};
    return aside;
}

void PreferencesStore::SetAside(const std::string& reason) {
    std::filesystem::path aside = FreeAsideName();
    // The rename frees `path_`, so later saves can create a new file there. If no name is free or
    // the rename fails, `blocked_` protects the file instead.
    if (!aside.empty() && std::rename(path_.c_str(), aside.c_str()) == 0) {
        Warn("preferences file " + path_.string() + " ignored (" + reason +
             "); using defaults; the old file is kept as " + aside.string());
        return;
    }
    blocked_ = true;
    Warn("preferences file " + path_.string() + " ignored (" + reason +
         "); using defaults; it could not be moved aside and will not be overwritten");
}

void PreferencesStore::Warn(const std::string& text) {
    warnings_.push_back(text);
    // A store can load and warn before there is an engine, or after it is gone.
    if (Engine::Exists()) Engine::Get().Log("warning: " + text);
    // A desktop player never sees the log: the same words where a terminal shows them.
    if (tell_)
        tell_(text);
    else
        std::fprintf(stderr, "scuffleton: warning: %s\n", text.c_str());
}

}  // namespace engine
