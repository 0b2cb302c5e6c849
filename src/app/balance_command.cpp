/*
 * Plays the mini-games in two seatings, reduces the match records to figures and writes them as a
 * Markdown report with an SVG chart. BalanceMain runs Play for four bots, then for a seat 1
 * without a bot; Aggregate condenses each set of records, and the loop joins the two results into
 * one BalanceGame per mini-game. The report files are opened only after both runs have succeeded,
 * so a failed run leaves an earlier report alone. Progress and errors go to standard error, the
 * verdicts to standard output.
 */
#include "app/balance_command.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/app_options.h"
#include "app/balance_report.h"
#include "app/sim_command.h"
#include "app/sim_workers.h"

namespace Scuffleton::Sim {

namespace {

constexpr const char* kMarkdown = "balance.md";
// The Markdown refers to the chart by this bare name, so both files have to stay in one folder.
constexpr const char* kChart = "balance-seats.svg";

// Game8's enemy cycles start 1 s after the release and every 7.5 s; the fifth, 31 s in, is
// the first with the clock at 90 or less, which brings the second bullet.
struct LaterPhase {
    // Compared as text with the scene in the figures; a name that matches none is passed over
    // without a message.
    const char* scene;
    const char* what;
    // Seconds into a match. The fifth cycle starts four periods after the first: 1 + 4 * 7.5 = 31.
    double at;
};
constexpr LaterPhase kLaterPhases[] = {{"Game8", "the later phases", 31.0}};

// Plays `options`; false (with the message written) when a worker failed or a match did not
// finish.
bool Play(const SimOptions& options, std::vector<MatchRecord>* records) {
    RunOutcome run = RunMatches(PlanMatches(options), options.jobs);
    if (!run.ok) {
        std::cerr << "scuffleton balance: " << run.error << "\n";
        return false;
    }
    // One unfinished match rejects the whole batch, because it has no result to count in the
    // shares.
    for (const MatchRecord& r : run.records)
        if (r.end == End::Unfinished) {
            std::cerr << "scuffleton balance: " << r.scene << " match " << r.index << " (seed "
                      << r.seed << ") reached no result\n";
            return false;
        }
    *records = std::move(run.records);
    return true;
}

// Gives the share of a scene's matches that ran strictly longer than `seconds`. Lengths of 20, 30,
// 45 and 70 s give 2 / 4 = 0.5 for 30 s, as the match of exactly 30 s does not count. A scene
// without records gives 0 and avoids a division by zero.
double LastingShare(const std::vector<MatchRecord>& records, const std::string& scene,
                    double seconds) {
    int n = 0, lasting = 0;
    for (const MatchRecord& r : records) {
        if (r.scene != scene) continue;
        ++n;
        if (r.length > seconds) ++lasting;
    }
    return n > 0 ? double(lasting) / n : 0.0;
}

}  // namespace

int BalanceMain(int argc, const char* const* argv) {
    CLI::App app{
        "Plays every mini-game with four bots and with a standing person against three "
        "bots, and writes the balance report (balance.md and balance-seats.svg).",
        "scuffleton balance"};
    SimOptions bots;
    // These defaults must be in place before the parse, which overwrites only the options that
    // were given.
    bots.matches = 2000;
    bots.seed = 21;
    bots.jobs = Cores();
    std::string seed, outDir = "docs";
    app.add_option("--matches", bots.matches, "Matches per mini-game and seating (default 2000)")
        ->type_name("M")
        ->check(CLI::Range(1, kMaxMatches));
    app.add_option("--seed", seed, "Seed of the run (default 21)")->type_name("S");
    app.add_option("--jobs", bots.jobs, "Worker processes (default: the machine's cores)")
        ->type_name("N")
        ->check(CLI::Range(1, kMaxJobs));
    app.add_option("--out", outDir, "Folder the report is written to (default docs)")
        ->type_name("DIR");
    if (auto exit = ParseArguments(app, argc, argv, std::cout, std::cerr)) return *exit;
    if (!seed.empty() && !ParseSeed(seed, &bots.seed)) {
        std::cerr << "scuffleton balance: " << kBadSeedMessage << "\n";
        return kExitUsage;
    }
    bots.games = PlayableGames();
    // Copied after the parse so that both seatings share the seed, match count, worker count and
    // list of games; only the seats differ.
    SimOptions standing = bots;
    standing.seats = {"PLAYER", "BOT", "BOT", "BOT"};

    std::vector<MatchRecord> botRecords, standingRecords;
    std::cerr << "four bots: " << bots.matches << " matches of each mini-game\n";
    if (!Play(bots, &botRecords)) return kExitFailed;
    std::cerr << "a standing person and three bots: " << standing.matches
              << " matches of each mini-game\n";
    if (!Play(standing, &standingRecords)) return kExitFailed;

    BalanceReport report;
    report.seed = bots.seed;
    report.matches = bots.matches;
    // The loop below relies on Aggregate giving one entry for each name in bots.games, in that
    // order, so that b[i] and s[i] describe the same mini-game.
    std::vector<GameFigures> b = Aggregate(botRecords, bots.games);
    std::vector<GameFigures> s = Aggregate(standingRecords, bots.games);
    for (size_t i = 0; i < bots.games.size(); ++i) {
        BalanceGame g;
        g.bots = b[i];
        g.standing = s[i];
        for (size_t k = 0; k < kPastSeconds.size(); ++k)
            g.past[k] = LastingShare(botRecords, g.bots.scene, kPastSeconds[k]);
        // A mini-game without an entry keeps an empty laterPhase, which Lively reads as nothing to
        // check.
        for (const LaterPhase& p : kLaterPhases)
            if (g.bots.scene == p.scene) {
                g.laterPhase = p.what;
                g.laterPhaseAt = p.at;
                g.laterPhaseShare = LastingShare(botRecords, g.bots.scene, p.at);
            }
        report.games.push_back(std::move(g));
    }

    // With an error code this call reports failure without throwing. A folder that could not be
    // made shows below, when the files in it do not open.
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    const std::filesystem::path dir(outDir);
    std::ofstream md(dir / kMarkdown), svg(dir / kChart);
    if (!md || !svg) {
        std::cerr << "scuffleton balance: cannot write to " << outDir << "\n";
        return kExitFailed;
    }
    WriteBalanceMarkdown(report, kChart, md);
    WriteBalanceChart(report, svg);
    // Closing writes out what is still buffered and can fail, for instance on a full disk, so the
    // streams are tested again after it.
    md.close();
    svg.close();
    if (!md || !svg) {
        std::cerr << "scuffleton balance: writing " << outDir << " failed\n";
        return kExitFailed;
    }
    bool all = true;
    for (const BalanceGame& g : report.games) {
        bool ok = FairSeats(g) && StandingNoBetter(g) && Lively(g);
        all = all && ok;
        std::cout << g.bots.scene << ": fair " << (FairSeats(g) ? "yes" : "NO") << ", standing "
                  << (StandingNoBetter(g) ? "no better" : "BETTER") << ", lively "
                  << (Lively(g) ? "yes" : "NO") << "\n";
    }
    std::cout << "wrote " << (dir / kMarkdown).string() << " and " << (dir / kChart).string()
              << (all ? "; every goal holds" : "; some goals do not hold") << "\n";
    // A missed goal does not change the exit code, which tells only whether the matches ran and
    // the report was written.
    return kExitOk;
}

}  // namespace Scuffleton::Sim
