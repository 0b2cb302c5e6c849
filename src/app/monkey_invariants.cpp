/*
 * Judges the running game against a set of rules, one snapshot per frame. CaptureState copies what
 * matters out of the engine, OnEvent takes in scene changes and results from the event log as they
 * happen, and Check combines both with timers it keeps from frame to frame. A scene event resets
 * the match's timers, while the stall count and the preferences checks run across scenes. Check
 * adds the frame's length to its timers, so it must be called once for each frame.
 */
#include "app/monkey_invariants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "match/game_manager_base.h"
#include "match/match_scene.h"
#include "platform/core/engine.h"
#include "shell/static_data.h"

namespace Scuffleton::Monkey {

namespace {

std::string Point(engine::Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
    return buf;
}

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Starts from the parent and returns the nearest match, or null when no ancestor is called Arena.
const engine::Object* ArenaOf(const engine::Object& o) {
    for (const engine::Object* p = o.parent(); p; p = p->parent())
        if (p->name == "Arena") return p;
    return nullptr;
}

}  // namespace

InvariantChecker::InvariantChecker() {
    SetPrefsRange("level", 0, 1000000);
    SetPrefsRange(StaticData::Key_Music_Volume, 0, StaticData::const_volumeMax);
    SetPrefsRange(StaticData::Key_Sound_Volume, 0, StaticData::const_volumeMax);
}

// Both ends are allowed. A second call for a key replaces its range, so the defaults can be
// overridden.
void InvariantChecker::SetPrefsRange(const std::string& key, double min, double max) {
    ranges_[key] = {min, max};
}

void InvariantChecker::OnEvent(const nlohmann::json& event) {
    const auto kind = event.value("kind", std::string());
    if (kind == "scene") {
        results_ = 0;
        runTime_ = 0;
        decidedFor_ = 0;
        clockStill_ = 0;
        // No match clock reads below 0 without being reported, so -1 marks "not read yet" and the
        // first reading isn't taken for a tick.
        lastClock_ = -1;
        progress_ = true;
        resultScene_ = event.value("name", std::string());
    } else if (kind == "result") {
        ++results_;
        progress_ = true;
    }
}

std::optional<std::string> InvariantChecker::CheckPrefs(const std::string& text) const {
    // The last argument turns exceptions off: bad text comes back as a discarded value, which the
    // next line reports.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return "the preferences file is not a JSON object";
    for (auto& [key, value] : doc.items()) {
        if (!value.is_number()) return "the preference \"" + key + "\" is not a number";
        auto it = ranges_.find(key);
        // A key with no range only has to hold a number.
        if (it == ranges_.end()) continue;
        double v = value.get<double>();
        if (!(v >= it->second.first && v <= it->second.second))
            return "the preference \"" + key + "\" is " + Number(v) + ", outside " +
                   Number(it->second.first) + ".." + Number(it->second.second);
    }
    return std::nullopt;
}

std::optional<Violation> InvariantChecker::Check(const FrameState& s) {
    auto broken = [&](std::string what, std::string where) {
        return Violation{std::move(what), std::move(where), s.frame, s.time};
    };
    const std::string in = "scene \"" + s.scene + "\"";

    if (results_ > 1) return broken(std::to_string(results_) + " results for one match", in);

    if (s.match) {
        const MatchState& m = *s.match;
        if (m.clock < 0 || m.clock > GameManagerBase::kMatchSeconds)
            return broken("the match clock reads " + std::to_string(m.clock), in);
        // Pauses, adverts and the time before release don't count. The limit is 120 * 1.02 + 0.5 =
        // 122.9 seconds.
        if (m.released && !m.paused && !m.decided && !s.frozen) runTime_ += s.frameTime;
        if (runTime_ > kMatchRunLimit)
            return broken("the match has run " + Number(runTime_) +
                              " s of unpaused time since its release without a result",
                          in);
        // Stops growing once a result has been counted. A pause doesn't stop it, but an advert
        // does.
        if (m.decided && results_ == 0 && !s.frozen) decidedFor_ += s.frameTime;
        if (decidedFor_ > kResultWithin)
            return broken("the match was decided " + Number(decidedFor_) +
                              " s ago and shows no result panel",
                          in);
        if (m.clock != lastClock_) {
            // Going from 120 to 119 is progress for the stall rule below; going from -1 to 120 is
            // not.
            if (lastClock_ >= 0) progress_ = true;
            lastClock_ = m.clock;
            clockStill_ = 0;
        } else if (m.released && !m.paused && !m.decided && !s.frozen) {
            // A pause holds this timer without clearing it: 2 s standing, a pause and 1.1 s more
            // make 3.1 s, over the limit of 3.
            clockStill_ += s.frameTime;
        }
        if (clockStill_ > kClockStandsAtMost)
            return broken("the match is not paused, yet its clock has stood at " +
                              std::to_string(m.clock) + " for " + Number(clockStill_) + " s",
                          in);
        for (const CharacterState& c : m.characters) {
            const engine::Vec2 p = c.position;
            // Must come before the bounds test, where each comparison with NaN is false and a lost
            // character would pass as inside.
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return broken("a character's position is not a number", in + ", " + c.name);
            if (!c.hasArena) continue;
            // With an arena from 0 to 400 and a slack of 20, an x of -15 passes and -25 is
            // reported.
            if (p.x < c.arenaMin.x - c.slack || p.x > c.arenaMax.x + c.slack ||
                p.y < c.arenaMin.y - c.slack || p.y > c.arenaMax.y + c.slack)
                return broken("a character is outside its arena " + Point(c.arenaMin) + ".." +
                                  Point(c.arenaMax),
                              in + ", " + c.name + " at " + Point(p));
        }
    }

    // Placed after the match rules so that a tick seen in this frame counts at once. The flag
    // starts out true, so the first check sets the starting point.
    if (progress_) {
        progress_ = false;
        progressInputs_ = s.inputs;
        progressTime_ = s.time;
    }
    const std::uint64_t stalled = s.inputs - progressInputs_;
    longestStall_ = std::max(longestStall_, stalled);
    // Both limits must be passed: 1200 inputs in 100 s are no stall, nor are 50 inputs in 400 s.
    if (stalled > kStallInputs && s.time - progressTime_ > kStallSeconds)
        return broken(std::to_string(stalled) + " inputs over " + Number(s.time - progressTime_) +
                          " s with no new scene, no result and no tick of a match clock",
                      in);

    if (s.prefsText) {
        prefsSeen_ = true;
        // Only text that passed is remembered, so an unchanged good file isn't parsed again every
        // frame.
        if (s.prefsText != lastPrefs_) {
            if (auto why = CheckPrefs(*s.prefsText)) return broken(*why, "the preferences file");
            lastPrefs_ = s.prefsText;
        }
    } else if (prefsSeen_) {
        // A missing file is fine until it has been seen once, since the game may not have saved
        // yet.
        return broken("the preferences file has gone", "the preferences file");
    }
    return std::nullopt;
}

FrameState CaptureState(const engine::Engine& engine, std::optional<std::string> prefsText) {
    FrameState s;
    s.frame = engine.frameCount();
    s.time = engine.appTime();
    s.frameTime = engine.frameTime();
    s.frozen = engine.gameFrozen();
    s.scene = engine.sceneName();
    s.prefsText = std::move(prefsText);
    const engine::Object* canvas = engine.canvas();
    const GameManagerBase* gm = canvas ? canvas->GetInChildren<GameManagerBase>() : nullptr;
    // Without a manager the match stays unset and Check skips the match rules; the scene, the
    // stall and the preferences are still judged.
    if (!gm) return s;
    MatchState m;
    m.released = gm->released();
    m.paused = gm->isPauseGame;
    m.decided = gm->decided();
    m.clock = gm->timeAllGame;
    // Scaled with the canvas because positions are compared in world pixels.
    const float slack = MatchScene::kCharacterRadius * engine.canvasScale();
    for (const auto& ref : gm->seats) {
        const engine::Object* o = ref.get();
        // Empty seats and inactive characters are left out, so their positions aren't judged.
        if (!o || !o->activeInHierarchy()) continue;
        CharacterState c;
        c.name = o->name;
        c.position = o->position().xy();
        c.slack = slack;
        if (const engine::Object* arena = ArenaOf(*o)) {
            engine::Vec2 centre = arena->position().xy();
            // The floor is taken as a box around the arena's position: centre 540 and width 800
            // give 140 to 940.
            engine::Vec2 half = arena->WorldSize() * 0.5f;
            c.hasArena = true;
            c.arenaMin = centre - half;
            c.arenaMax = centre + half;
        }
        m.characters.push_back(std::move(c));
    }
    s.match = std::move(m);
    return s;
}

}  // namespace Scuffleton::Monkey
