/*
 * Turns JSON settings into the simulated ad networks' behaviour, checking each value before it is
 * used. Loading runs from file to text to JSON document, then down through network and format; the
 * helpers report a problem by throwing Failure, which ParseAdBehaviour turns into false and an
 * error text. Keys that are left out change nothing, so settings can be laid over earlier ones.
 */
#include "platform/ads/ad_behaviour.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/core/read_file.h"

namespace engine::ads {

namespace {

using nlohmann::json;

// Thrown by the helpers and caught in ParseAdBehaviour, so it does not leave this file.
struct Failure {
    std::string text;
};

// Refuses keys outside `allowed`, so a misspelt key is not silently ignored.
void OnlyKeys(const json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) throw Failure{where + " must be an object"};
    for (auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) {
            std::string list;
            for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
            throw Failure{where + " has an unknown key \"" + key + "\" (expected " + list + ")"};
        }
    }
}

// Builds the dotted path used in messages: "first.banner" and "latency" give
// "first.banner.latency".
std::string Join(const std::string& where, const std::string& key) {
    return where + "." + key;
}

void ReadFormat(const json& j, const std::string& where, FormatBehaviour& f) {
    OnlyKeys(j, where, {"latency", "outcome", "message"});
    if (auto it = j.find("latency"); it != j.end()) {
        // The type test must come first: get<double>() on a non-number throws the JSON library's
        // own exception, which the handler for Failure does not catch.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0)
            throw Failure{Join(where, "latency") + " must be a number of seconds, 0 or more"};
        f.latency = it->get<double>();
    }
    if (auto it = j.find("outcome"); it != j.end()) {
        const std::string bad =
            Join(where, "outcome") + " must be \"fill\", \"fail\" or a probability from 0 to 1";
        if (it->is_string()) {
            const std::string s = it->get<std::string>();
            if (s == "fill")
                f.outcome = FormatBehaviour::Outcome::Fill;
            else if (s == "fail")
                f.outcome = FormatBehaviour::Outcome::Fail;
            else
                throw Failure{bad};
        } else if (it->is_number()) {
            double p = it->get<double>();
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused too.
            if (!(p >= 0 && p <= 1)) throw Failure{bad};
            // A number selects Chance even at the ends: 1 is stored as Chance with chance 1.0, not
            // as Fill.
            f.outcome = FormatBehaviour::Outcome::Chance;
            f.chance = p;
        } else {
            throw Failure{bad};
        }
    }
    if (auto it = j.find("message"); it != j.end()) {
        if (!it->is_string()) throw Failure{Join(where, "message") + " must be a string"};
        f.message = it->get<std::string>();
    }
}

// Reads the formats of one network: `formats` pairs each key with the field it sets.
void ReadNetwork(const json& doc, const char* key,
                 std::initializer_list<std::pair<const char*, FormatBehaviour*>> formats) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_object()) throw Failure{std::string(key) + " must be an object"};
    for (auto& [name, value] : it->items()) {
        FormatBehaviour* target = nullptr;
        std::string list;
        // Runs to the end even after a match, because the list of expected names is built in the
        // same pass.
        for (auto& [k, f] : formats) {
            if (name == k) target = f;
            list += std::string(list.empty() ? "" : ", ") + k;
        }
        if (!target)
            throw Failure{std::string(key) + " has an unknown key \"" + name + "\" (expected " +
                          list + ")"};
        ReadFormat(value, std::string(key) + "." + name, *target);
    }
}

}  // namespace

bool ParseAdBehaviour(const json& doc, AdBehaviour& out, std::string* error) {
    // Work goes into a copy: if "first" reads well but "second" is refused, the values already
    // read are dropped with it.
    AdBehaviour b = out;
    try {
        if (!doc.is_object()) throw Failure{"the top level must be an object"};
        OnlyKeys(doc, "the top level", {"first", "second"});
        ReadNetwork(doc, "first",
                    {{"banner", &b.first.banner},
                     {"interstitial", &b.first.interstitial},
                     {"video", &b.first.video}});
        // The second network has no interstitial, so that key is refused here as unknown.
        ReadNetwork(doc, "second", {{"banner", &b.second.banner}, {"video", &b.second.video}});
    } catch (const Failure& f) {
        if (error) *error = f.text;
        return false;
    }
    out = b;
    return true;
}

bool LoadAdBehaviour(const std::string& path, AdBehaviour& out, std::string* error) {
    // Returns false so that each caller can report and leave in one statement; a null error only
    // drops the text.
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    // A settings file is a few lines.
    FileRead file = ReadFile(path, 1u << 20);
    if (!file.ok()) return fail(file.reason);
    json doc;
    std::string why;
    if (!ParseJsonText(file.text, &doc, &why)) return fail(why);
    // Passing out directly is enough, since ParseAdBehaviour assigns it only on success; the
    // reason goes to why first so that the path can be put before it.
    if (!ParseAdBehaviour(doc, out, &why)) return fail(why);
    return true;
}

}  // namespace engine::ads
