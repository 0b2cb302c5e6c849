/*
 * Plays one session of random input against a headless game and turns it into a report and an exit
 * code. The command line becomes a set of options; then a loop alternates input, one frame and one
 * check until the inputs run out, a rule breaks or an exception arrives. The engine's event log
 * feeds both the checker and the report's counts. What the report needs from the engine and the
 * store is copied before both are destroyed at the end of the run.
 */
#include "app/monkey_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/app_options.h"
#include "app/monkey_inputs.h"
#include "app/run_app.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "shell/launch.h"

namespace Scuffleton::Monkey {

namespace {

constexpr int kMaxEvents = 100000000;

// Reads the preferences file again only when it has changed (the store replaces it by a
// rename, so a new inode or a new time or size means new contents).
class PrefsWatch {
  public:
    explicit PrefsWatch(std::string path) : path_(std::move(path)) {}
    // Returns nothing when stat fails, and drops the cached text so that a file that comes back is
    // read afresh even if its signature matches the old one.
    std::optional<std::string> Read() {
        struct stat st {};
        if (::stat(path_.c_str(), &st) != 0) {
            text_.reset();
            return std::nullopt;
        }
        Signature now{st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
        if (!text_ || !(now == seen_)) {
            std::ifstream in(path_, std::ios::binary);
            std::ostringstream all;
            all << in.rdbuf();
            text_ = all.str();
            // The signature was taken before the read, so if the file is replaced in between, the
            // next call sees a difference and reads again.
            seen_ = now;
        }
        return text_;
    }

  private:
    struct Signature {
        ino_t inode = 0;
        off_t size = 0;
        long sec = 0, nsec = 0;
        bool operator==(const Signature&) const = default;
    };
    std::string path_;
    Signature seen_;
    std::optional<std::string> text_;
};

// Process id and seed make the name, so runs side by side don't share a folder: process 4242 with
// seed 7 gets scuffleton-monkey-4242-7. Leftovers under that name are deleted first, so the game
// starts without stored preferences.
std::filesystem::path FreshFolder(std::uint64_t seed) {
    auto dir = std::filesystem::temp_directory_path() /
               ("scuffleton-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

std::optional<int> ParseMonkeyCommandLine(int argc, const char* const* argv, MonkeyOptions* options,
                                          std::ostream& out, std::ostream& err) {
    CLI::App app{
        "Launches the game headless, sends random input through the real input "
        "routing and checks the game's invariants after every frame.",
        "scuffleton monkey"};
    MonkeyOptions o;
    // Stays empty when the option is absent, and the default seed in MonkeyOptions then stands.
    std::string seed;
    app.add_option("--events", o.events, "Random inputs to send (default 2000)")
        ->type_name("N")
        ->check(CLI::Range(0, kMaxEvents));
    app.add_option("--seed", seed, "Seed of the inputs and of the game (default 1)")
        ->type_name("S");
    app.add_option("--prefs", o.prefsPath,
                   "Preferences file to use (default: a fresh one in a temporary folder)")
        ->type_name("FILE");
    if (auto exit = ParseArguments(app, argc, argv, out, err)) return exit;
    if (!seed.empty() && !ParseSeed(seed, &o.seed)) {
        err << "scuffleton monkey: " << kBadSeedMessage << "\n";
        return kExitUsage;
    }
    // To RunMonkey an empty path means a temporary folder, so one given explicitly is refused
    // instead of quietly turning into that default.
    if (app.count("--prefs") > 0 && o.prefsPath.empty()) {
        err << "scuffleton monkey: --prefs: needs a file name\n";
        return kExitUsage;
    }
    *options = std::move(o);
    return std::nullopt;
}

MonkeyReport RunMonkey(const MonkeyOptions& options) {
    MonkeyReport report;
    std::filesystem::path folder;
    std::string prefsPath = options.prefsPath;
    if (prefsPath.empty()) {
        folder = FreshFolder(options.seed);
        prefsPath = (folder / "prefs.json").string();
    }
    {
        // This block ends before the folder is removed below. Locals are destroyed in reverse
        // order, so the store outlives the engine.
        engine::PreferencesStore prefs(prefsPath);
        engine::PreferencesStore::SetCurrent(&prefs);
        engine::Engine engine({1080, 1920, options.seed});
        InvariantChecker checker;
        // Added before Launch, so whatever the launch logs reaches the checker and the counts too.
        engine.events().AddSink([&](const nlohmann::json& e) {
            checker.OnEvent(e);
            const std::string kind = e.value("kind", std::string());
            if (kind == "scene")
                ++report.scenes[e.value("name", std::string())];
            else if (kind == "result")
                ++report.results;
            else if (kind == "ad" && e.value("event", std::string()) == "shown")
                ++report.adverts[e.value("format", std::string())];
        });
        // The inputs draw from a generator of their own, apart from the game's.
        InputMonkey monkey(options.seed ^ 0x6d6f6e6b6579ull, options.events);
        PrefsWatch watch(prefsPath);
        try {
            Launch(engine);
            // With 0 events done() holds at once and no frame is run. Otherwise the loop goes on
            // past the last input until the pointers still down have been lifted.
            while (!monkey.done()) {
                monkey.BeforeFrame(engine);
                engine.Tick(kHeadlessFrameTime);
                FrameState state = CaptureState(engine, watch.Read());
                state.inputs = static_cast<std::uint64_t>(monkey.sent());
                if (auto v = checker.Check(state)) {
                    report.violation = v;
                    break;
                }
            }
        } catch (const std::exception& e) {
            // Only the loop is given up: the figures below are still filled in and show how far
            // the run got.
            report.error = std::string("the game stopped on an error: ") + e.what();
        }
        report.events = monkey.sent();
        report.frames = engine.frameCount();
        report.seconds = engine.appTime();
        report.recent = monkey.recent();
        report.longestStall = checker.longestStall();
        report.level = prefs.GetInt("level", 0);
    }
    // The store has just been destroyed, so the current pointer must not go on naming it.
    engine::PreferencesStore::SetCurrent(nullptr);
    // A broken run keeps its file for a look.
    if (!folder.empty() && report.ok()) {
        // With an error code a failed removal doesn't throw and lose a good run's report. When the
        // caller named a file, folder is empty and nothing is deleted.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    return report;
}

void PrintReport(const MonkeyOptions& options, const MonkeyReport& r, std::ostream& out) {
    out << "monkey: " << r.events << " inputs over " << r.frames << " frames (" << r.seconds
        << " s of game time), " << r.results << " results, adventure level " << r.level
        << " at the end\n";
    out << "scenes:";
    for (auto& [name, count] : r.scenes) out << " " << name << " " << count;
    out << "\nadverts:";
    if (r.adverts.empty()) out << " none";
    for (auto& [format, count] : r.adverts) out << " " << format << " " << count;
    out << "\nlongest stretch with no new scene, result or clock tick: " << r.longestStall
        << " inputs\n";
    if (r.ok()) {
        out << "every invariant held\n";
        return;
    }
    // RunMonkey leaves its loop on a broken rule, so a report carries either a violation or an
    // error, not both.
    if (r.violation) {
        const Violation& v = *r.violation;
        out << "INVARIANT BROKEN at frame " << v.frame << " (" << v.time << " s) after input "
            << r.events << ": " << v.what << "\n  where: " << v.where << "\n";
    } else {
        out << "ERROR after input " << r.events << ": " << r.error << "\n";
    }
    out << "  the inputs before it:\n";
    for (auto& line : r.recent) out << "    " << line << "\n";
    out << "  replay: scuffleton monkey --events " << options.events << " --seed " << options.seed
        << "\n";
}

// Exits with the parser's code for help or a bad command line, 0 when the run held, and 1 for a
// broken rule or an exception.
int MonkeyMain(int argc, const char* const* argv) {
    MonkeyOptions options;
    if (auto exit = ParseMonkeyCommandLine(argc, argv, &options, std::cout, std::cerr))
        return *exit;
    MonkeyReport report = RunMonkey(options);
    PrintReport(options, report, report.ok() ? std::cout : std::cerr);
    return report.ok() ? 0 : 1;
}

}  // namespace Scuffleton::Monkey
