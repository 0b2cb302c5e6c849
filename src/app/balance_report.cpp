/*
 * Judges aggregated match figures against the balance goals and renders them as Markdown tables
 * and an SVG bar chart. InAtTheEnd is the base of it: SeatSpread and AverageSeat reduce it over
 * the seats that played, the fairness and standing checks compare those results, and the writers
 * print the same numbers beside the verdicts. Shares are fractions and become per cent only when
 * printed. Nothing here keeps state between calls, and the writers do not test the stream, so the
 * caller has to check it afterwards.
 */
#include "app/balance_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "util/ui_kit.h"

namespace Scuffleton::Sim {

namespace {

// A share in per cent, or a difference of shares in percentage points, to one decimal.
std::string Pct(double share) {
    char buf[16];
    // 0.253 becomes "25.3". snprintf would cut a longer text to the buffer and not run past it.
    std::snprintf(buf, sizeof buf, "%.1f", share * 100.0);
    return buf;
}

std::string Seconds(double s) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f s", s);
    return buf;
}

std::string Verdict(bool ok) {
    // The asterisks are Markdown for bold, so a missed goal stands out in the table.
    return ok ? "yes" : "**no**";
}

// "25.1 24.0 26.2 24.7" over the seats that played, "–" for the others.
template <typename Share>
std::string SeatRow(const GameFigures& f, Share share) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        if (!s.empty()) s += " ";
        // A seat that did not play has no share; printing 0.0 would make it look like a seat that
        // lost every match.
        s += f.seats[static_cast<size_t>(i)].played > 0 ? Pct(share(i)) : "–";
    }
    return s;
}

std::string Hex(engine::Color c) {
    // "#rrggbb" and its terminator fill the 8 bytes exactly, so each channel has to fit two hex
    // digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

}  // namespace

// Seats count from 0 here and from 1 in the printed texts: index 0 is the report's seat 1.
double InAtTheEnd(const GameFigures& f, int seat) {
    return f.seats[static_cast<size_t>(seat)].survivalShare;
}

double SeatSpread(const GameFigures& f) {
    // The bounds start the wrong way round so that the first seat that played sets both. Shares of
    // 0.251, 0.240, 0.262 and 0.247 give 0.022. Without `any`, figures in which no seat played
    // would give 0 - 1 = -1.
    double lo = 1, hi = 0;
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        if (f.seats[static_cast<size_t>(i)].played == 0) continue;
        any = true;
        lo = std::min(lo, InAtTheEnd(f, i));
        hi = std::max(hi, InAtTheEnd(f, i));
    }
    return any ? hi - lo : 0.0;
}

// Every seat that played weighs the same. Several seats can still be in when the clock ends a
// match, so the average of four is not tied to 0.25: shares of 0.4, 0.3, 0.3 and 0.4 give 0.35.
double AverageSeat(const GameFigures& f) {
    double sum = 0;
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        if (f.seats[static_cast<size_t>(i)].played == 0) continue;
        sum += InAtTheEnd(f, i);
        ++n;
    }
    return n > 0 ? sum / n : 0.0;
}

bool FairSeats(const BalanceGame& g) {
    // A hair of slack for the rounding of shares printed with one decimal.
    return SeatSpread(g.bots) <= kFairSpread + 1e-9;
}

// Compares two separate runs: the person's share comes from the standing matches, the average from
// the matches of four bots. A tie counts as no better.
bool StandingNoBetter(const BalanceGame& g) {
    return InAtTheEnd(g.standing, 0) <= AverageSeat(g.bots) + 1e-9;
}

// The limits are inclusive: a mean of exactly 15 or 100 s passes, as does a later phase reached in
// exactly a tenth of the matches. Without a later phase the mean alone decides.
bool Lively(const BalanceGame& g) {
    bool phases = g.laterPhase.empty() || g.laterPhaseShare >= kLaterPhaseShare;
    return g.bots.meanLength >= kShortestMean && g.bots.meanLength <= kLongestMean && phases;
}

void WriteBalanceMarkdown(const BalanceReport& r, const std::string& chart, std::ostream& out) {
    const std::string n = std::to_string(r.matches);
    out << "# Balance\n\n"
        << "Written by `scripts/balance` (`scuffleton balance --matches " << n << " --seed "
        << r.seed << "`): for every mini-game " << n << " matches of four bots, and " << n
        << " matches of a person in seat 1 who never moves (nobody holds the stick) against "
           "three bots. Seed "
        << r.seed
        << "; each match has its own seed derived from it, so the same command gives the same "
           "figures.\n\n"
        << "![Share of matches each seat was still in at the end, four bots](" << chart << ")\n\n";

    // The header has twelve columns and each row below must fill the same twelve. A SeatRow is one
    // cell with four numbers, while the past shares take three cells. The titles with 30, 60 and
    // 90 s are fixed text and have to be changed together with kPastSeconds.
    out << "## Fair seats and lively matches: four bots\n\n"
        << "| mini-game | mean match | longest | ended by the clock | win, seats 1–4 (%) | "
           "in at the end, seats 1–4 (%) | spread (points) | fair | past 30 s | past 60 s | "
           "past 90 s | lively |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const BalanceGame& g : r.games) {
        const GameFigures& f = g.bots;
        out << "| " << f.scene << " | " << Seconds(f.meanLength) << " | " << Seconds(f.longest)
            << " | " << Pct(f.clockShare) << " % | "
            << SeatRow(f, [&](int i) { return f.seats[static_cast<size_t>(i)].winShare; }) << " | "
            << SeatRow(f, [&](int i) { return InAtTheEnd(f, i); }) << " | " << Pct(SeatSpread(f))
            << " | " << Verdict(FairSeats(g)) << " | ";
        for (double p : g.past) out << Pct(p) << " % | ";
        out << Verdict(Lively(g)) << " |\n";
    }
    out << "\n"
        << "*In at the end* counts the winner, and every seat still in when the clock ended a "
           "match; where no match ends at the clock it is the win share. Fair: no two seats' "
           "shares more than "
        << Pct(kFairSpread) << " points apart. Lively: the mean match lasts " << kShortestMean
        << " to " << kLongestMean << " s";
    // Tracks whether a phase has been written, because the sentence grows in the loop: the first
    // phase is joined with ", and", later ones with ";". The full stop comes after the loop, so
    // the sentence also ends properly when no mini-game has a phase.
    bool anyPhase = false;
    for (const BalanceGame& g : r.games) {
        if (g.laterPhase.empty()) continue;
        if (!anyPhase) out << ", and";
        out << (anyPhase ? ";" : "") << " in " << g.bots.scene << " " << g.laterPhase << " (from "
            << Seconds(g.laterPhaseAt) << " into a match) come in at least "
            << Pct(kLaterPhaseShare) << " % of matches: here " << Pct(g.laterPhaseShare) << " %";
        anyPhase = true;
    }
    out << ".\n\n";

    out << "## A person who never moves, in seat 1, against three bots\n\n"
        << "| mini-game | the person wins (%) | a bot in a seat, four bots (%) | no better off "
           "than a bot | the three bots in at the end, same run (%) | mean match |\n"
        << "|---|---|---|---|---|---|\n";
    for (const BalanceGame& g : r.games) {
        const GameFigures& s = g.standing;
        double bots = 0;
        // Seat 1 is the person, so the loop starts at index 1 and averages the three bots: 0.30,
        // 0.36 and 0.24 give 0.30.
        for (int i = 1; i < 4; ++i) bots += InAtTheEnd(s, i) / 3;
        out << "| " << s.scene << " | " << Pct(InAtTheEnd(s, 0)) << " | "
            << Pct(AverageSeat(g.bots)) << " | " << Verdict(StandingNoBetter(g)) << " | "
            << Pct(bots) << " | " << Seconds(s.meanLength) << " |\n";
    }
    out << "\n"
        << "*The person wins*: matches in which the person was still in when the match was "
           "decided (the last one left, or in when the clock ran out), which is when the win "
           "panel shows. The person is no better off than a bot when that share is at most "
           "what the average seat gets with four bots. Once the only person is out the match "
           "is lost at once, so the three bots' own shares in the same run count the bots that "
           "outlasted the person.\n";
}

void WriteBalanceChart(const BalanceReport& r, std::ostream& out) {
    const int games = static_cast<int>(r.games.size());
    const double left = 56, right = 16, top = 56, bottom = 44, plotH = 240;
    // A group is four bars, the three gaps between them and 26 units of space to the next
    // mini-game: 56 + 9 + 26 = 91.
    const double bar = 14, gap = 3, group = 4 * bar + 3 * gap + 26;
    // An empty report still gets the width of one group, so the plot area does not vanish. Eight
    // mini-games give 56 + 16 + 8 * 91 = 800.
    const double width = left + right + group * std::max(games, 1);
    const double height = top + plotH + bottom;
    // The axis reaches at least 30 %, so small shares are not stretched to full height and y()
    // never divides by zero.
    double most = 0.3;
    for (const BalanceGame& g : r.games)
        for (int i = 0; i < 4; ++i) most = std::max(most, InAtTheEnd(g.bots, i));
    // 0.42 rounds up to 0.5. The tiny subtraction keeps a share that is a whole tenth, but lands a
    // hair above it in binary, from adding an empty tenth.
    const double scale = std::ceil(most * 10 - 1e-9) / 10;  // top of the axis, a tenth
    // SVG's y grows downwards, so a share of 0 lies at 56 + 240 = 296 and the top of the axis at
    // 56. With the axis ending at 0.5, a share of 0.25 lies at 176.
    auto y = [&](double share) { return top + plotH * (1 - share / scale); };
    // Shared by all the put calls. Each piece must stay under 512 characters, since a cut one
    // would leave broken markup.
    char buf[512];
    // The arguments reach a C variadic function unconverted, so each must match its format
    // exactly: strings as c_str(), the seed cast for %llu.
    auto put = [&](const char* fmt, auto... args) {
        std::snprintf(buf, sizeof buf, fmt, args...);
        out << buf;
    };
    put("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
        "viewBox=\"0 0 %.0f %.0f\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n",
        width, height, width, height);
    put("<rect width=\"%.0f\" height=\"%.0f\" fill=\"#ffffff\"/>\n", width, height);
    put("<text x=\"%.0f\" y=\"20\" font-size=\"15\" font-weight=\"bold\">Seats still in at the "
        "end of four bots' matches (%%), %d matches each, seed %llu</text>\n",
        left, r.matches, static_cast<unsigned long long>(r.seed));
    for (int i = 0; i < 4; ++i) {
        double x = left + i * 80;
        // A thin outline keeps a light seat colour visible on the white page.
        put("<rect x=\"%.0f\" y=\"30\" width=\"12\" height=\"12\" fill=\"%s\" stroke=\"#555555\" "
            "stroke-width=\"0.6\"/>"
            "<text x=\"%.0f\" y=\"41\">seat %d</text>\n",
            x, Hex(Kit::Palette::kSeat[i]).c_str(), x + 16, i + 1);
    }
    for (int t = 0; t <= static_cast<int>(std::lround(scale * 10)); ++t) {
        double share = t / 10.0;
        put("<line x1=\"%.0f\" x2=\"%.0f\" y1=\"%.1f\" y2=\"%.1f\" stroke=\"#dddddd\"/>"
            "<text x=\"%.0f\" y=\"%.1f\" text-anchor=\"end\">%d</text>\n",
            left, width - right, y(share), y(share), left - 6, y(share) + 4, t * 10);
    }
    for (int gi = 0; gi < games; ++gi) {
        const GameFigures& f = r.games[static_cast<size_t>(gi)].bots;
        // 13 is half of the 26 units between groups, which centres the bars. The second group's
        // bars start at 56 + 91 + 13 = 160.
        double x0 = left + gi * group + 13;
        for (int i = 0; i < 4; ++i) {
            // The place of a seat that did not play stays empty, so the other bars keep their
            // positions.
            if (f.seats[static_cast<size_t>(i)].played == 0) continue;
            double share = InAtTheEnd(f, i);
            double x = x0 + i * (bar + gap);
            // SVG draws a rectangle down from its top edge, so the height is the distance to the
            // base line: a top at 176 gives 296 - 176 = 120. The string from Hex lives until the
            // call ends, long enough for its c_str().
            put("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.0f\" height=\"%.1f\" fill=\"%s\" "
                "stroke=\"#555555\" stroke-width=\"0.6\">"
                "<title>%s seat %d: %.1f %%</title></rect>\n",
                x, y(share), bar, top + plotH - y(share), Hex(Kit::Palette::kSeat[i]).c_str(),
                f.scene.c_str(), i + 1, share * 100);
        }
        // The average seat, so a seat's distance from it shows.
        double avg = AverageSeat(f);
        put("<line x1=\"%.1f\" x2=\"%.1f\" y1=\"%.1f\" y2=\"%.1f\" stroke=\"#333333\" "
            "stroke-dasharray=\"3 2\"/>\n",
            x0 - 3, x0 + 4 * bar + 3 * gap + 3, y(avg), y(avg));
        // The middle of the four bars is two bars and one and a half gaps in: 28 + 4.5 = 32.5 of
        // 65.
        put("<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\">%s</text>\n",
            x0 + 2 * bar + 1.5 * gap, top + plotH + 18, f.scene.c_str());
        put("<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\" fill=\"#666666\">%.0f s</text>\n",
            x0 + 2 * bar + 1.5 * gap, top + plotH + 34, f.meanLength);
    }
    // Drawn after the bars because SVG paints in document order; the base line then covers their
    // lower outlines and the pale grid line at 0.
    put("<line x1=\"%.0f\" x2=\"%.0f\" y1=\"%.0f\" y2=\"%.0f\" stroke=\"#333333\"/>\n", left,
        width - right, top + plotH, top + plotH);
    out << "</svg>\n";
}

}  // namespace Scuffleton::Sim
