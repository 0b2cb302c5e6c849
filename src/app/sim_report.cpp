/*
 * Reduces match records to figures per mini-game and writes them as a table or as JSON. Aggregate
 * picks out each scene's records and passes them to Figures, which does all the arithmetic;
 * PrintTable and ToJson only format what it returns. Unfinished matches stay in the total that
 * most shares are divided by, but add nothing to lengths, outs or seat counts.
 */
#include "app/sim_report.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace Scuffleton::Sim {

namespace {

// An empty group gives 0 rather than a division by zero, which would put NaN in the report.
double Share(int count, int of) {
    return of > 0 ? double(count) / double(of) : 0.0;
}

std::string Percent(double share) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f%%", share * 100.0);
    return buf;
}

GameFigures Figures(const std::string& scene, const std::vector<const MatchRecord*>& matches) {
    GameFigures f;
    f.scene = scene;
    f.matches = static_cast<int>(matches.size());
    // Counted by the value of End, so the size must cover all five of its values.
    int byEnd[5] = {};
    int shownWins = 0, outs = 0, finished = 0;
    std::array<int, 4> wins{}, survivals{};
    double total = 0;
    for (const MatchRecord* m : matches) {
        ++byEnd[static_cast<int>(m->end)];
        // Already counted in byEnd and in f.matches, so the four end shares add up to less than 1
        // when matches are unfinished: with 1 of 10 unfinished they come to 0.9.
        if (m->end == End::Unfinished) continue;
        ++finished;
        total += m->length;
        f.longest = std::max(f.longest, m->length);
        outs += m->outs;
        if (m->shownWin) ++shownWins;
        for (size_t i = 0; i < 4; ++i) {
            const auto& s = m->seats[i];
            if (!s.present) continue;
            // Counts finished matches only, as unfinished ones were skipped above.
            ++f.seats[i].played;
            if (s.won) ++wins[i];
            if (s.survived) ++survivals[i];
        }
    }
    f.unfinished = byEnd[static_cast<int>(End::Unfinished)];
    f.meanLength = finished > 0 ? total / finished : 0.0;
    f.survivorShare = Share(byEnd[static_cast<int>(End::LastSurvivor)], f.matches);
    f.noneLeftShare = Share(byEnd[static_cast<int>(End::NoneLeft)], f.matches);
    f.clockShare = Share(byEnd[static_cast<int>(End::Clock)], f.matches);
    f.otherShare = Share(byEnd[static_cast<int>(End::Other)], f.matches);
    f.shownWinShare = Share(shownWins, f.matches);
    for (size_t i = 0; i < 4; ++i) {
        // The two shares have different bases. A seat that played 8 finished matches out of 10,
        // won 4 and survived 6 has a win share of 4 / 10 = 0.4 and a survival share of 6 / 8 =
        // 0.75.
        f.seats[i].winShare = Share(wins[i], f.matches);
        f.seats[i].survivalShare = Share(survivals[i], f.seats[i].played);
    }
    // All outs over all minutes, not the mean of each match's rate: 3 outs in 30 s and 3 outs in
    // 90 s give 6 / 2 = 3 a minute, where the mean of the rates would be 4.
    f.outsPerMinute = total > 0 ? outs / (total / 60.0) : 0.0;
    return f;
}

}  // namespace

std::vector<GameFigures> Aggregate(const std::vector<MatchRecord>& records,
                                   const std::vector<std::string>& scenes) {
    std::vector<GameFigures> out;
    for (const std::string& scene : scenes) {
        // In match order, so the sums come out the same however the records arrived.
        std::vector<const MatchRecord*> matches;
        // Holds pointers into `records`, which stays unchanged throughout. A scene with no records
        // still gets its entry, with zeros.
        for (const MatchRecord& r : records)
            if (r.scene == scene) matches.push_back(&r);
        std::sort(matches.begin(), matches.end(),
                  [](auto* a, auto* b) { return a->index < b->index; });
        out.push_back(Figures(scene, matches));
    }
    return out;
}

void PrintTable(const std::vector<GameFigures>& figures, std::ostream& out) {
    char line[320];
    std::string seatHeads;
    // Heads for eight columns, win 1 to win 4 and then alive 1 to alive 4. The width of 7 just
    // holds "alive 1" and must stay the same as that of the cells below.
    for (const char* head : {"win", "alive"})
        for (int seat = 1; seat <= 4; ++seat) {
            char cell[32];
            std::snprintf(cell, sizeof cell, " %7s",
                          (head + std::string(" ") + char('0' + seat)).c_str());
            seatHeads += cell;
        }
    // The widths here and in the row format below must be changed together, or the columns no
    // longer line up.
    std::snprintf(line, sizeof line, "%-6s %7s %7s %7s %6s %8s %6s%s %7s %10s\n", "game", "matches",
                  "mean s", "max s", "clock", "survivor", "none", seatHeads.c_str(), "out/min",
                  "unfinished");
    out << line;
    for (const GameFigures& f : figures) {
        std::string cells;
        for (int part = 0; part < 2; ++part)
            for (const auto& s : f.seats) {
                char cell[32];
                // Win shares first, then survival shares, in the order of the heads.
                double share = part == 0 ? s.winShare : s.survivalShare;
                // A dash marks a seat with no finished match, so that an empty seat is not read as
                // one that lost every time.
                std::snprintf(cell, sizeof cell, " %7s", s.played ? Percent(share).c_str() : "-");
                cells += cell;
            }
        // The share of other ends and the share of shown wins have no column; they appear in the
        // JSON only.
        std::snprintf(line, sizeof line, "%-6s %7d %7.1f %7.1f %6s %8s %6s%s %7.2f %10d\n",
                      f.scene.c_str(), f.matches, f.meanLength, f.longest,
                      Percent(f.clockShare).c_str(), Percent(f.survivorShare).c_str(),
                      Percent(f.noneLeftShare).c_str(), cells.c_str(), f.outsPerMinute,
                      f.unfinished);
        out << line;
    }
}

nlohmann::json ToJson(const GameFigures& f) {
    nlohmann::json seats = nlohmann::json::array();
    for (size_t i = 0; i < 4; ++i) {
        const auto& s = f.seats[i];
        // Seats are numbered from 1, as in the table's heads. The shares stay unrounded fractions,
        // where the table prints percentages.
        seats.push_back({{"seat", i + 1},
                         {"played", s.played},
                         {"win_share", s.winShare},
                         {"survival_share", s.survivalShare}});
    }
    return {{"game", f.scene},
            {"matches", f.matches},
            {"unfinished", f.unfinished},
            {"mean_length_s", f.meanLength},
            {"longest_s", f.longest},
            {"clock_share", f.clockShare},
            {"survivor_share", f.survivorShare},
            {"none_left_share", f.noneLeftShare},
            {"other_share", f.otherShare},
            {"shown_win_share", f.shownWinShare},
            {"seats", seats},
            {"outs_per_minute", f.outsPerMinute}};
}

}  // namespace Scuffleton::Sim
