/*
 * Plays a parsed script against the running engine by feeding it input at set game times.
 * BeforeFrame has to be called ahead of each tick: it first moves or ends the presses begun
 * earlier, then runs the steps that are due, in order, until one is still in the future or a wait
 * is not met. Between calls an event sink collects scene and result events, and those are what an
 * until step is checked against. A failure is reported through Fail and ends the run by way of the
 * returned status.
 */
#include "app/script_player.h"

#include <algorithm>
#include <utility>
#include <ostream>
#include <sstream>

#include "app/object_dump.h"
#include "platform/sdl/front_end.h"
#include "platform/ui/button.h"

namespace Scuffleton {

using engine::Engine;
using engine::Object;
using engine::PointerEvent;
using Action = ScriptStep::Action;

namespace {

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Why no object fits: none by that name, none of them active, or none with the part asked for.
std::string Missing(const Engine& engine, const std::string& name, const char* part) {
    bool any = false, active = false;
    engine.ForEachObject(
        [&](Object& o) {
            if (o.name != name) return;
            any = true;
            active = active || o.activeInHierarchy();
        },
        false);
    // Goes from the broadest cause to the narrowest. With one inactive "Play" and one active
    // "Play" that lacks a Button, both flags are true and the last message is used.
    if (!any) return "no object named " + Quoted(name);
    if (!active) return "object " + Quoted(name) + " is not active";
    return "no active object named " + Quoted(name) + " has a " + part;
}

}  // namespace

ScriptPlayer::ScriptPlayer(Script script, Engine& engine, std::ostream& err)
    : script_(std::move(script)),
      engine_(engine),
      err_(err) {
    // The sink captures this, so the player must stay at the same address and the engine must
    // outlive it; the destructor removes the sink.
    sink_ = engine_.events().AddSink([this](const nlohmann::json& e) {
        const std::string& kind = e["kind"].get_ref<const std::string&>();
        if (kind != "scene" && kind != "result") return;
        auto name = e.find("name");
        // An event with a missing or non-text name is still recorded, since a wait for a result
        // does not look at the name.
        seen_.push_back({kind, name != e.end() && name->is_string() ? name->get<std::string>()
                                                                    : std::string()});
    });
}

ScriptPlayer::~ScriptPlayer() {
    engine_.events().RemoveSink(sink_);
}

// True only once BeforeFrame has reached an until step and set waitStart_; a negative value means
// no wait is under way.
bool ScriptPlayer::waiting() const {
    return waitStart_ >= 0 && next_ < script_.steps.size() &&
           script_.steps[next_].action == Action::Until;
}

// Only reports; the caller must still end the run. RunControl also uses it when the time limit
// cuts a wait short.
void ScriptPlayer::Fail(const std::string& message) {
    engine_.events().Emit("error", {{"message", message}});
    err_ << "scuffleton: " << message << "\n";
}

ScriptPlayer::Status ScriptPlayer::BeforeFrame() {
    // Comes before the steps, so a tap or key begun in this call stays down for a whole tick and
    // is let go in the next call.
    FeedPresses();
    const double now = engine_.appTime();
    while (next_ < script_.steps.size()) {
        const ScriptStep& s = script_.steps[next_];
        // Counts from the previous step's due time, not the frame it ran in, so frame delays do
        // not add up. After a step due at 2, an "after" of 0.5 gives 2.5.
        double due = s.absolute ? s.time : previousTime_ + s.time;
        // The slack keeps a rounding error in the clock from delaying a step by a frame. Later
        // steps are not looked at, even if their own time has passed.
        if (now + kTimeSlack < due) break;
        if (s.action == Action::Until) {
            // The timeout runs from here, not from launch: a wait reached at 3 with a timeout of
            // 60 gives up at about 63.
            if (waitStart_ < 0) waitStart_ = now;
            if (!Met(s)) {
                if (now + kTimeSlack < waitStart_ + s.timeout) break;
                Fail(s.Describe() + ": no " +
                     (s.wait == ScriptStep::Wait::Result ? "\"result\" event"
                                                         : "scene " + Quoted(s.name)) +
                     " within " + Number(s.timeout) + " s");
                return Status::Failed;
            }
            waitStart_ = -1;
            // Steps after a wait are timed from the moment it was met.
            previousTime_ = now;
        } else {
            // Steps run in their order, so a step is never earlier than the one before it.
            previousTime_ = std::max(previousTime_, due);
            if (s.action == Action::Stop) {
                // The return skips the increment at the end of the loop, so the step is counted as
                // done here.
                ++next_;
                return Status::Stopped;
            }
            if (!Run(s)) return Status::Failed;
        }
        ++next_;
        // A later wait needs a new event, so one result cannot satisfy two waits. The breaks above
        // skip this, so events go on gathering while a step is pending.
        seen_.clear();
    }
    // Also returned when no steps are left; RunControl asks finished() to tell the two apart.
    return Status::Running;
}

bool ScriptPlayer::Met(const ScriptStep& wait) const {
    for (const Seen& e : seen_) {
        if (wait.wait == ScriptStep::Wait::Result && e.kind == "result") return true;
        if (wait.wait == ScriptStep::Wait::Scene && e.kind == "scene" && e.name == wait.name)
            return true;
    }
    return false;
}

void ScriptPlayer::FeedPresses() {
    const double now = engine_.appTime();
    engine::Input& input = engine_.input();
    // The exchange empties keys_ as it hands over the codes, so each key is released once. Codes
    // get in only after MakeKeyInput has succeeded, as Key requires.
    for (int code : std::exchange(keys_, {})) Key(code, false);
    for (auto it = presses_.begin(); it != presses_.end();) {
        if (!it->drag) {
            input.Push({PointerEvent::Type::Up, it->id, it->from});
            it = presses_.erase(it);
            continue;
        }
        // A drag from x 100 to x 300 over 2 seconds is a quarter done after 0.5, so x is 150. Zero
        // length counts as finished and avoids dividing by 0.
        double p = it->seconds > 0 ? (now - it->start) / it->seconds : 1.0;
        if (p + kTimeSlack >= 1.0) {
            // A last move puts the pointer exactly on the end point before it is lifted, wherever
            // the previous frame left it.
            input.Push({PointerEvent::Type::Move, it->id, it->to});
            input.Push({PointerEvent::Type::Up, it->id, it->to});
            it = presses_.erase(it);
            continue;
        }
        float f = static_cast<float>(std::max(0.0, p));
        engine::Vec2 at{engine::Lerp(it->from.x, it->to.x, f),
                        engine::Lerp(it->from.y, it->to.y, f)};
        input.Push({PointerEvent::Type::Move, it->id, at});
        ++it;
    }
}

void ScriptPlayer::StartPress(engine::Vec2 from, engine::Vec2 to, double seconds, bool drag) {
    // A new id for every press keeps overlapping drags and taps apart.
    int id = nextPointer_++;
    engine_.input().Push({PointerEvent::Type::Down, id, from});
    presses_.push_back({id, from, to, engine_.appTime(), seconds, drag});
}

bool ScriptPlayer::Run(const ScriptStep& s) {
    switch (s.action) {
        case Action::Click:
            return Click(s);
        case Action::Tap:
            StartPress(s.from, s.from, 0, false);
            return true;
        case Action::Drag:
            StartPress(s.from, s.to, s.seconds, true);
            return true;
        case Action::Stick:
            engine_.input().HoldStick(s.seat, s.stick);
            return true;
        case Action::Release:
            engine_.input().ReleaseStick(s.seat);
            return true;
        case Action::Key:
            if (!MakeKeyInput(s)) return false;
            Key(s.scancode, true);
            keys_.push_back(s.scancode);
            return true;
        case Action::Focus:
            if (!MakeKeyInput(s)) return false;
            keyInput_->SendFocus(s.focus);
            return true;
        case Action::Dump:
            return Dump(s);
        case Action::Screenshot: {
            std::string error;
            auto* frontEnd = engine::sdl::LoadFrontEnd(&error);
            if (frontEnd && frontEnd->saveScreenshot(engine_, s.name, &error)) return true;
            Fail(s.Describe() + ": " + error);
            return false;
        }
        case Action::Stop:
        case Action::Until:
            break;  // handled by BeforeFrame
    }
    return true;
}

// Makes the key and focus input on first use and keeps it. On failure it has already reported the
// reason, so callers just return false.
bool ScriptPlayer::MakeKeyInput(const ScriptStep& step) {
    if (keyInput_) return true;
    std::string error;
    auto* frontEnd = engine::sdl::LoadFrontEnd(&error);
    if (!frontEnd) {
        Fail(step.Describe() + ": " + error);
        return false;
    }
    keyInput_ = frontEnd->makeKeyAndFocusInput(engine_.input());
    return true;
}

void ScriptPlayer::Key(int scancode, bool down) { keyInput_->SendKey(scancode, down); }

bool ScriptPlayer::Click(const ScriptStep& s) {
    Object* target = nullptr;
    engine_.ForEachObject(
        [&](Object& o) {
            // Takes the first match that has a Button, so others of the same name without one are
            // passed over.
            if (!target && o.name == s.name && o.Get<engine::Button>()) target = &o;
        },
        true);
    if (!target) {
        Fail(s.Describe() + ": " + Missing(engine_, s.name, "Button"));
        return false;
    }
    // The click is an ordinary press at the object's position, taking the same path as a tap step
    // there.
    engine::Vec2 at = target->position().xy();
    StartPress(at, at, 0, false);
    return true;
}

bool ScriptPlayer::Dump(const ScriptStep& s) {
    Object* found = nullptr;
    Object* inactive = nullptr;
    engine_.ForEachObject(
        [&](Object& o) {
            if (o.name != s.name) return;
            if (o.activeInHierarchy() && !found) found = &o;
            if (!o.activeInHierarchy() && !inactive) inactive = &o;
        },
        false);
    // An active object wins over an inactive one found earlier; a hidden object is dumped only
    // when no active one has the name.
    if (!found) found = inactive;
    if (!found) {
        Fail(s.Describe() + ": no object named " + Quoted(s.name));
        return false;
    }
    engine_.events().Emit("dump", DumpObject(*found));
    return true;
}

}  // namespace Scuffleton
