#include "app/run_app.h"

#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>

#include "app/event_writer.h"
#include "app/object_dump.h"
#include "app/script_player.h"
#include "platform/ads/ad_behaviour.h"
#include "platform/ads/ad_networks.h"
#include "platform/audio/audio_system.h"
#include "platform/prefs/preferences_store.h"
#include "platform/sdl/front_end.h"
#include "platform/sdl/pref_path.h"

namespace Scuffleton {

namespace {

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

std::string Seconds(double s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

// The frame loop's decisions, shared by the headless loop and the window's frame hook.
class RunControl {
  public:
    RunControl(const AppOptions& options, engine::Engine& engine, ScriptPlayer* player)
        : options_(options), engine_(engine), player_(player) {
        if (options.seconds)
            limit_ = *options.seconds;
        else if (options.headless && !player)
            limit_ = kDefaultHeadlessSeconds;
    }

    // Called before every frame: false ends the run.
    bool BeforeFrame() {
        if (player_) {
            auto status = player_->BeforeFrame();
            if (status == ScriptPlayer::Status::Failed) failed_ = true;
            if (status != ScriptPlayer::Status::Running) return false;
        }
        if (engine_.appTime() + ScriptPlayer::kTimeSlack >= limit_) {
            if (player_ && player_->waiting()) {
                player_->Fail("the run ended at --seconds " + Seconds(limit_) +
                              " while the script was still waiting");
                failed_ = true;
            }
            return false;
        }
        // Headless, a script without --seconds ends the run once it has played out; in the
        // window, people may go on playing.
        if (options_.headless && !options_.seconds && player_ && player_->finished()) return false;
        return true;
    }
    bool failed() const { return failed_; }

  private:
    const AppOptions& options_;
    engine::Engine& engine_;
    ScriptPlayer* player_;
    double limit_ = std::numeric_limits<double>::infinity();
    bool failed_ = false;
};

}  // namespace

int RunApp(const AppOptions& options, const GameSetup& setup, std::ostream& out,
           std::ostream& err) {
    auto usage = [&](const std::string& message) {
        err << "scuffleton: " << message << "\n";
        return kExitUsage;
    };
    std::optional<Script> script;
    std::string message;
    if (!options.scriptPath.empty()) {
        script = LoadScript(options.scriptPath, &message);
        if (!script) return usage(message);
    }
    engine::ads::AdBehaviour ads;
    if (!options.adsPath.empty() && !engine::ads::LoadAdBehaviour(options.adsPath, ads, &message))
        return usage(message);
    // The window's front end is loaded before anything is written, so a run that cannot show
    // it leaves no files behind.
    const engine::sdl::FrontEnd* frontEnd = nullptr;
    if (!options.headless && !(frontEnd = engine::sdl::LoadFrontEnd(&message))) {
        err << "scuffleton: " << message << "; --headless runs without it\n";
        return kExitFailed;
    }
    std::unique_ptr<EventWriter> writer;
    if (!options.eventsPath.empty()) {
        writer = EventWriter::Open(options.eventsPath, &message);
        if (!writer) return usage(message);
    }
    std::string prefsPath = options.prefsPath;
    if (prefsPath.empty()) {
        std::string folder = engine::sdl::PrefPath();
        if (folder.empty())
            err << "scuffleton: no per-user data folder; preferences last for this run only\n";
        else
            prefsPath = folder + "prefs.json";
    }

    // The store outlives the engine, so whatever the game saves while tearing down is kept.
    std::optional<engine::PreferencesStore> prefs;
    const std::uint64_t seed = options.seed.value_or(ClockSeed());
    const auto& in = options.safeArea;
    engine::Engine engine(
        {options.screenWidth, options.screenHeight, seed, {in[0], in[1], in[2], in[3]}});
    int sink = 0;
    if (writer) sink = engine.events().AddSink([&](const nlohmann::json& e) { writer->Write(e); });
    // So that a run on a clock seed can be played again.
    if (!options.seed) engine.Log("seed " + std::to_string(seed) + " from the clock");
    auto report = [&](const std::string& text) {
        engine.events().Emit("error", {{"message", text}});
        err << "scuffleton: " << text << "\n";
    };

    // Loaded once the event log is listening, so a warning about a bad file is in it.
    if (prefsPath.empty())
        prefs.emplace();
    else
        prefs.emplace(prefsPath, [&err](const std::string& text) {
            err << "scuffleton: warning: " << text << "\n";
        });
    engine::PreferencesStore::SetCurrent(&*prefs);

    if (frontEnd) {
        // The real mixer goes in before anything plays; without a device the game stays silent.
        auto mixer = frontEnd->createSdlMixer(&message);
        if (mixer)
            engine::AudioSystem::Ensure().SetMixer(std::move(mixer));
        else
            err << "scuffleton: " << message << "; playing without sound\n";
    }

    // Made before the setup so that a wait for the first scene sees it load.
    std::optional<ScriptPlayer> player;
    if (script) player.emplace(std::move(*script), engine, err);

    int code = kExitOk;
    bool finished = false;
    try {
        // Before the setup, whose start-up loads must already behave as asked. Headless, a
        // full-screen advert closes by itself; in the window a person closes it.
        engine::ads::AdNetworks::Configure(ads, options.headless);
        setup(engine);
        RunControl control(options, engine, player ? &*player : nullptr);
        if (options.headless) {
            while (control.BeforeFrame()) engine.Tick(kHeadlessFrameTime);
        } else {
            engine::sdl::DesktopOptions desktop;
            desktop.onFrame = [&](engine::Engine&) { return control.BeforeFrame(); };
            code = frontEnd->runDesktop(engine, desktop);
        }
        finished = code == kExitOk;  // no window: nothing was played
        if (control.failed()) code = kExitFailed;
    } catch (const std::exception& e) {
        report(std::string("the game stopped on an error: ") + e.what());
        code = kExitFailed;
    }

    if (finished && !options.screenshotPath.empty()) {
        // Headless, the front end is loaded only now, when a picture is asked for.
        auto* pictures = engine::sdl::LoadFrontEnd(&message);
        if (!pictures || !pictures->saveScreenshot(engine, options.screenshotPath, &message)) {
            report("--screenshot: " + message);
            code = kExitFailed;
        }
    }
    if (finished && options.listObjects) ListObjects(engine, out);

    // What the teardown emits is not part of the run.
    player.reset();
    if (writer) {
        engine.events().RemoveSink(sink);
        if (!writer->Finish(&message)) {
            err << "scuffleton: " << message << "\n";
            if (code == kExitOk) code = kExitFailed;
        }
    }
    return code;
}

}  // namespace Scuffleton
