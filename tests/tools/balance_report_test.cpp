/*
 * Feeds made-up figures to the balance goals and the report writers and checks their verdicts and
 * text. WithSeats and Game build the figures: a bots-only run, and a standing run whose first seat
 * is the person. The first test puts values on either side of the goals' edges; the second writes
 * two games as a markdown table and a chart, then looks for the expected numbers in both.
 */
#include "app/balance_report.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

using namespace Scuffleton::Sim;

namespace {

// Figures with each seat's share still in at the end; a negative share marks a NONE seat.
GameFigures WithSeats(const std::string& scene, std::array<double, 4> inAtEnd, double mean = 30) {
    GameFigures f;
    f.scene = scene;
    f.matches = 100;
    f.meanLength = mean;
    for (size_t i = 0; i < 4; ++i) {
        if (inAtEnd[i] < 0) continue;
        f.seats[i].played = 100;
        f.seats[i].survivalShare = inAtEnd[i];
        // Wins are set to half the end share, so a goal that judged wins would see half the gap:
        // 0.215 and 0.28 would be 0.0325 apart and pass as fair.
        f.seats[i].winShare = inAtEnd[i] / 2;
    }
    return f;
}

BalanceGame Game(GameFigures bots, double person = 0.1) {
    BalanceGame g;
    g.bots = std::move(bots);
    g.standing = WithSeats(g.bots.scene, {person, 0.5, 0.5, 0.5});
    return g;
}

}  // namespace

TEST(BalanceReport, GoalsAtTheirEdges) {
    struct Case {
        const char* what;
        BalanceGame game;
        bool fair, standing, lively;
    };
    BalanceGame phaseSeen = Game(WithSeats("G", {0.25, 0.25, 0.25, 0.25}));
    phaseSeen.laterPhase = "later";
    phaseSeen.laterPhaseShare = 0.1;
    BalanceGame phaseRare = phaseSeen;
    phaseRare.laterPhaseShare = 0.09;
    // Worked edges: 0.28 - 0.22 is six points and fair, 0.28 - 0.215 is 6.5 and not. Seats at
    // 0.22, 0.28, 0.25 and 0.25 average 0.25, so a person at 0.25 passes and one at 0.26 does not.
    const Case cases[] = {
        {"six points apart is still fair", Game(WithSeats("G", {0.22, 0.28, 0.25, 0.25})), true,
         true, true},
        {"more than six is not", Game(WithSeats("G", {0.215, 0.28, 0.25, 0.25})), false, true,
         true},
        // In-at-the-end shares, not wins: matches that end at the clock count for every seat.
        {"clock matches", Game(WithSeats("G", {0.60, 0.58, 0.62, 0.57})), true, true, true},
        {"an empty seat is left out", Game(WithSeats("G", {0.40, -1, 0.42, 0.38})), true, true,
         true},
        {"the person as good as the average seat",
         Game(WithSeats("G", {0.22, 0.28, 0.25, 0.25}), 0.25), true, true, true},
        {"the person better off", Game(WithSeats("G", {0.22, 0.28, 0.25, 0.25}), 0.26), true, false,
         true},
        {"short matches", Game(WithSeats("G", {0.25, 0.25, 0.25, 0.25}, 14.9)), true, true, false},
        {"long matches", Game(WithSeats("G", {0.25, 0.25, 0.25, 0.25}, 100.1)), true, true, false},
        {"later phase in a tenth", phaseSeen, true, true, true},
        {"later phase rarer", phaseRare, true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FairSeats(c.game), c.fair) << c.what;
        EXPECT_EQ(StandingNoBetter(c.game), c.standing) << c.what;
        EXPECT_EQ(Lively(c.game), c.lively) << c.what;
    }
}

TEST(BalanceReport, MarkdownAndChartShowEveryGame) {
    BalanceReport r;
    r.seed = 21;
    r.matches = 100;
    r.games = {Game(WithSeats("Game1", {0.25, 0.25, 0.25, 0.25})),
               Game(WithSeats("Game2", {0.5, 0.25, 0.25, -1}), 0.4)};
    std::ostringstream md, svg;
    WriteBalanceMarkdown(r, "chart.svg", md);
    WriteBalanceChart(r, svg);

    EXPECT_NE(md.str().find("--seed 21"), std::string::npos);
    EXPECT_NE(md.str().find("](chart.svg)"), std::string::npos);
    // Game2: seats 50, 25, 25 and an empty one: 25 points apart, and a person better off.
    EXPECT_NE(md.str().find("| 50.0 25.0 25.0 – | 25.0 | **no** |"), std::string::npos) << md.str();
    // The average leaves the empty seat out: (50 + 25 + 25) / 3 = 33.3, and the person's 40.0 is
    // above it.
    EXPECT_NE(md.str().find("| Game2 | 40.0 | 33.3 | **no** |"), std::string::npos) << md.str();

    // One bar per seat that played, its height in proportion to its share.
    std::regex bar(R"re(height="([0-9.]+)" fill="#[0-9a-f]{6}"[^>]*><title>(Game\d) seat (\d))re");
    std::map<std::string, double> heights;
    // A named copy, since the regex iterators keep pointing into the string while they run.
    const std::string text = svg.str();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), bar);
         it != std::sregex_iterator(); ++it)
        heights[(*it)[2].str() + "/" + (*it)[3].str()] = std::stod((*it)[1].str());
    EXPECT_EQ(heights.size(), 7u);
    // Uses count because operator[] would insert the missing key and return 0.
    EXPECT_EQ(heights.count("Game2/4"), 0u);
    EXPECT_NEAR(heights["Game2/1"], 2 * heights["Game2/2"], 0.2);
    EXPECT_NEAR(heights["Game1/3"], heights["Game2/3"], 0.2);
    // The closing tag is six characters, so a match at size - 7 leaves exactly one character after
    // it.
    EXPECT_EQ(text.rfind("</svg>"), text.size() - 7);
}
