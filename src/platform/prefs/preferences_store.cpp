#include "platform/prefs/preferences_store.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/core/engine.h"
#include "platform/core/number_text.h"
#include "platform/prefs/atomic_file.h"

namespace engine {

namespace {

PreferencesStore* g_current = nullptr;

std::unique_ptr<PreferencesStore>& Fallback() {
    static std::unique_ptr<PreferencesStore> store = std::make_unique<PreferencesStore>();
    return store;
}

// The double that prints as the float's shortest form, so 0.1f is written as 0.1.
double ShortestDouble(float v) {
    return std::strtod(ShortestText(v).c_str(), nullptr);
}

}  // namespace

PreferencesStore::PreferencesStore(std::filesystem::path file) : path_(std::move(file)) {
    Load();
}

PreferencesStore::~PreferencesStore() {
    if (dirty_) Save();
    if (g_current == this) g_current = nullptr;
}

PreferencesStore& PreferencesStore::Current() {
    return g_current ? *g_current : *Fallback();
}

void PreferencesStore::SetCurrent(PreferencesStore* store) {
    g_current = store;
    if (!store) Fallback() = std::make_unique<PreferencesStore>();
}

int PreferencesStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    double v = Clamped(key, it->second.AsDouble());
    v = std::clamp(v, double(std::numeric_limits<int>::min()),
                   double(std::numeric_limits<int>::max()));
    return static_cast<int>(std::trunc(v));
}

float PreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    double v = Clamped(key, it->second.AsDouble());
    v = std::clamp(v, double(std::numeric_limits<float>::lowest()),
                   double(std::numeric_limits<float>::max()));
    return static_cast<float>(v);
}

void PreferencesStore::SetInt(const std::string& key, int value) {
    Value v;
    v.isInt = true;
    v.i = value;
    values_[key] = v;
    dirty_ = true;
}

void PreferencesStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) return;
    Value v;
    v.f = ShortestDouble(value);
    values_[key] = v;
    dirty_ = true;
}

void PreferencesStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

void PreferencesStore::SetRange(const std::string& key, double min, double max) {
    if (min > max) std::swap(min, max);
    ranges_[key] = {min, max};
}

double PreferencesStore::Clamped(const std::string& key, double v) const {
    auto it = ranges_.find(key);
    return it == ranges_.end() ? v : std::clamp(v, it->second.first, it->second.second);
}

bool PreferencesStore::Save() {
    if (!dirty_) return true;
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    if (blocked_) {
        Warn("preferences not saved: " + path_.string() +
             " could not be read or moved aside, and is left as it is");
        return false;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, v] : values_) {
        if (v.isInt)
            doc[key] = v.i;
        else
            doc[key] = v.f;
    }
    std::string error;
    if (!WriteFileAtomically(path_, doc.dump(2) + "\n", error)) {
        Warn("preferences not saved: " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

void PreferencesStore::Load() {
    std::error_code ec;
    auto st = std::filesystem::status(path_, ec);
    if (st.type() == std::filesystem::file_type::not_found) return;  // first launch
    if (ec || st.type() != std::filesystem::file_type::regular) {
        SetAside("it is not a readable file");
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::string text;
    if (in) {
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    if (!in || in.bad()) {
        SetAside("it cannot be read");
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        SetAside("it is not a JSON object");
        return;
    }
    std::map<std::string, Value> loaded;
    for (auto& [key, j] : doc.items()) {
        Value v;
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
            // Not something this store writes: the file is damaged or not ours.
            SetAside("\"" + key + "\" is not a number");
            return;
        }
        loaded[key] = v;
    }
    values_ = std::move(loaded);
}

void PreferencesStore::SetAside(const std::string& reason) {
    std::filesystem::path aside;
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path candidate = path_;
        candidate += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(candidate, ec) && !ec) {
            aside = candidate;
            break;
        }
    }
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
    if (Engine::Exists())
        Engine::Get().Log("warning: " + text);
    else
        std::fprintf(stderr, "warning: %s\n", text.c_str());
}

}  // namespace engine
