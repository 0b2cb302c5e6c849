/*
 * Turns a command line into a headless simulation run and its report. The options are parsed into
 * a local SimOptions and handed over only once everything is checked, then PlanMatches expands
 * them into one setup per mini-game and index, RunMatches plays that plan, and Aggregate reduces
 * the records to figures. The figures go to `out` as a table or JSON, while the progress bar,
 * refusals and notes on unfinished matches go to `err`, so `out` can be piped by itself. A failed
 * run prints no figures; a run with unfinished matches prints them and still returns 1.
 */
#include "app/sim_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/app_options.h"
#include "app/sim_report.h"
#include "app/sim_workers.h"
#include "shell/scene_list.h"

namespace Scuffleton::Sim {

// The cap keeps the default inside the range that --jobs accepts: a machine reporting 512 threads
// gives 256.
int Cores() {
    unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(std::min<unsigned>(n, kMaxJobs));
}

namespace {

// "BOT,NONE,PLAYER,BOT" into four seats, or a message.
bool ParseSeats(const std::string& text, Seats* seats, std::string* error) {
    // Filled locally and copied out at the end, so a refused text leaves *seats as it was.
    Seats out;
    size_t start = 0, n = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        // Without a further comma the count is npos and the word runs to the end of the text. Two
        // commas in a row, or one at the very end, give an empty word, which is refused below.
        std::string word = text.substr(start, comma == std::string::npos ? comma : comma - start);
        // Lower case is accepted. The cast to unsigned char is needed because toupper is undefined
        // for negative char values.
        for (auto& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Testing n first protects the write to out[n]: a fifth word is refused even when it is a
        // valid one.
        if (n >= 4 || (word != "PLAYER" && word != "BOT" && word != "NONE")) {
            *error =
                "--seats: expected four of PLAYER, BOT and NONE, comma-separated, e.g. "
                "BOT,BOT,NONE,PLAYER, not \"" +
                text + "\"";
            return false;
        }
        out[n++] = word;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (n != 4) {
        *error = "--seats: expected four seats, not \"" + text + "\"";
        return false;
    }
    // As the seat panel: fewer than two characters make no match.
    if (std::count(out.begin(), out.end(), "NONE") > 2) {
        *error = "--seats: at most two seats can be NONE";
        return false;
    }
    *seats = out;
    return true;
}

std::string Join(const std::vector<std::string>& words) {
    std::string s;
    for (auto& w : words) s += (s.empty() ? "" : ", ") + w;
    return s;
}

// One line that rewrites itself: the bar, the count and the time so far.
class ProgressBar {
  public:
    // The clock starts here, so Elapsed covers everything from construction on, whether or not the
    // bar is ever drawn.
    explicit ProgressBar(std::ostream& err) : err_(err), start_(Clock::now()) {}
    void Show(size_t done, size_t total) {
        auto now = Clock::now();
        // Redraws at most every 100 ms, except that the call with done == total gets through, so
        // the bar ends full.
        if (done < total && now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        constexpr int kWidth = 40;
        // Multiplies before dividing, since done / total alone would be 0 until the end: 25 of 100
        // gives 40 * 25 / 100 = 10 cells. An empty run shows a full bar instead of dividing by
        // zero.
        int filled = total ? static_cast<int>(kWidth * done / total) : kWidth;
        char line[160];
        // The carriage return puts each line over the last. The count and the time only grow, so
        // the new text covers the old and nothing needs erasing.
        std::snprintf(line, sizeof line, "\r[%s%s] %zu/%zu matches, %.1f s",
                      Bar(filled, '#').c_str(), Bar(kWidth - filled, '.').c_str(), done, total,
                      Elapsed());
        err_ << line << std::flush;
    }
    void Finish(size_t total, int jobs, long peakKb) {
        char line[160];
        // The summary is shorter than the bar, so the rest of the old line is erased (the escape
        // after the carriage return) before it is written.
        std::snprintf(line, sizeof line,
                      "\r\033[K%zu matches in %.1f s on %d process%s; peak memory %.1f MB a "
                      "process\n",
                      total, Elapsed(), jobs, jobs == 1 ? "" : "es", double(peakKb) / 1024.0);
        err_ << line << std::flush;
    }
    double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

  private:
    using Clock = std::chrono::steady_clock;
    static std::string Bar(int n, char c) { return std::string(static_cast<size_t>(n), c); }
    std::ostream& err_;
    Clock::time_point start_, last_{};
};

}  // namespace

std::vector<std::string> PlayableGames() {
    std::vector<std::string> out;
    for (const MiniGameScene& g : MiniGameScenes()) out.push_back(g.scene);
    return out;
}

std::optional<int> ParseSimCommandLine(int argc, const char* const* argv, SimOptions* options,
                                       std::ostream& out, std::ostream& err) {
    CLI::App app{"Plays bots' matches headless and prints figures per mini-game.",
                 "scuffleton sim"};
    SimOptions o;
    // Set before the options are registered, because the help text of --jobs quotes this number.
    o.jobs = Cores();
    std::vector<std::string> games;
    // Kept as text and parsed after CLI11 is done, so these two report their own messages. Text
    // left empty means the default in `o` stands.
    std::string seed, seats;
    // TakeAll gathers the values of repeated --game options into one list, in the order given.
    app.add_option("--game", games,
                   "Mini-game to play: GameN (repeat for more) or all (default: all)")
        ->type_name("GameN|all")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--matches", o.matches, "Matches per mini-game (default 100)")
        ->type_name("M")
        ->check(CLI::Range(1, kMaxMatches));
    app.add_option("--seed", seed, "Seed of the run; each match gets its own from it (default 1)")
        ->type_name("S");
    app.add_option("--seats", seats,
                   "The four seats, PLAYER, BOT or NONE (default BOT,BOT,BOT,BOT); a PLAYER "
                   "seat stands still")
        ->type_name("A,B,C,D");
    app.add_option("--level", o.level, "Adventure level whose speed bonus the bots get (default 0)")
        ->type_name("L")
        ->check(CLI::Range(0, 1000000));
    app.add_option(
           "--jobs", o.jobs,
           "Worker processes (default: the machine's cores, here " + std::to_string(o.jobs) + ")")
        ->type_name("N")
        ->check(CLI::Range(1, kMaxJobs));
    app.add_flag("--json", o.json, "Print JSON instead of the table");
    // A value here is the exit code of a command line that is already dealt with, such as a
    // request for help; the checks below run only when there is none.
    if (auto exit = ParseArguments(app, argc, argv, out, err)) return exit;
    auto refuse = [&](const std::string& message) {
        err << "scuffleton sim: " << message << "\n";
        return std::optional<int>(kExitUsage);
    };
    if (!seed.empty() && !ParseSeed(seed, &o.seed)) return refuse(kBadSeedMessage);
    std::string message;
    if (!seats.empty() && !ParseSeats(seats, &o.seats, &message)) return refuse(message);

    const std::vector<std::string> playable = PlayableGames();
    if (games.empty()) games.push_back("all");
    for (const std::string& g : games) {
        std::vector<std::string> add;
        if (g == "all") {
            add = playable;
        } else if (std::find(playable.begin(), playable.end(), g) != playable.end()) {
            add.push_back(g);
        } else {
            bool known = std::any_of(MiniGameScenes().begin(), MiniGameScenes().end(),
                                     [&](const MiniGameScene& m) { return m.scene == g; });
            return refuse("--game: " + g + (known ? " is not built yet" : " is no mini-game") +
                          "; playable: " + Join(playable) + " or all");
        }
        // Adds each scene once, at the place where it was first asked for: Game2 followed by all
        // gives Game2 first, then the others in menu order, with no second Game2. Aggregate makes
        // one line per entry, so a duplicate would show up twice in the report.
        for (auto& a : add)
            if (std::find(o.games.begin(), o.games.end(), a) == o.games.end()) o.games.push_back(a);
    }
    if (o.games.empty()) return refuse("no mini-game is built yet");
    *options = std::move(o);
    return std::nullopt;
}

// Goes mini-game by mini-game, with the index starting at 0 in each: two mini-games of 100 matches
// give 200 setups, and place 100 is match 0 of the second. The seed comes from scene and index,
// not from the place in the plan, so asking for another mini-game leaves the seeds of the rest
// unchanged.
std::vector<MatchSetup> PlanMatches(const SimOptions& options) {
    std::vector<MatchSetup> plan;
    for (const std::string& scene : options.games)
        for (int i = 0; i < options.matches; ++i)
            plan.push_back(
                {scene, i, options.seats, options.level, MatchSeed(options.seed, scene, i)});
    return plan;
}

int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err, bool progressBar) {
    const std::vector<MatchSetup> plan = PlanMatches(options);
    // Made even when no bar is shown, because the "seconds" in the JSON come from its clock.
    ProgressBar bar(err);
    Progress progress;
    // Left empty otherwise; RunMatches tests it before calling.
    if (progressBar) progress = [&](size_t done, size_t total) { bar.Show(done, total); };
    RunOutcome run = RunMatches(plan, options.jobs, progress);
    // Ends the bar's line first, so that an error message below starts on a line of its own.
    if (progressBar) bar.Finish(run.records.size(), run.jobs, run.peakMemoryKb);
    if (!run.ok) {
        err << "scuffleton sim: " << run.error << "\n";
        return 1;
    }
    std::vector<GameFigures> figures = Aggregate(run.records, options.games);
    if (options.json) {
        nlohmann::json games = nlohmann::json::array();
        for (auto& f : figures) games.push_back(ToJson(f));
        // The job count, time and memory depend on the machine and the moment, so they sit apart
        // from the figures, under "run".
        nlohmann::json doc = {{"seed", options.seed},
                              {"matches_per_game", options.matches},
                              {"seats", options.seats},
                              {"level", options.level},
                              {"games", games},
                              {"run",
                               {{"jobs", run.jobs},
                                {"seconds", bar.Elapsed()},
                                {"peak_memory_kb", run.peakMemoryKb}}}};
        out << doc.dump(2) << "\n";
    } else {
        PrintTable(figures, out);
    }
    // Pushes the report out before the notes below go to `err`, so the two keep their order when
    // both reach one terminal.
    out.flush();
    int unfinished = 0;
    for (const MatchRecord& r : run.records) {
        if (r.end != End::Unfinished) continue;
        ++unfinished;
        // The seed named here is the match's own, as MatchSeed made it, not the one given to
        // --seed.
        err << "scuffleton sim: " << r.scene << " match " << r.index << " (seed " << r.seed
            << ") reached no result within " << kMatchTimeout << " s of game time\n";
    }
    return unfinished > 0 ? 1 : 0;
}

int SimMain(int argc, const char* const* argv) {
    SimOptions options;
    if (auto exit = ParseSimCommandLine(argc, argv, &options, std::cout, std::cerr)) return *exit;
    // Tests stderr because the bar is drawn there: redirecting stdout keeps the bar, and
    // redirecting stderr to a file keeps its control characters out of that file.
    return RunSim(options, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}

}  // namespace Scuffleton::Sim
