/*
 * Checks what a player sees and hears around a result, and how the seat numbers are drawn.
 * ResultLookTest takes short cuts to the end of a match: it removes characters, empties the clock
 * or calls SetLose, then runs 1.6 s so that the panel is up before it is read. The marker test
 * builds its own harness with a phone-sized screen and draws the scene into MarkerPainter, which
 * records digits instead of painting them.
 */
#include <gtest/gtest.h>

#include <map>

#include "games/game1/game_manager.h"
#include "games/game1/player_controll.h"
#include "match/figures.h"
#include "match_fixture.h"
#include "platform/core/painter.h"
#include "platform/core/render.h"
#include "util/ui_kit.h"

using namespace testing_support;
using Scuffleton::Game1::GameManager;
using Scuffleton::Game1::PlayerControll;

namespace {

struct ResultLookTest : MatchFixture<GameManager, PlayerControll> {
    ResultLookTest() : MatchFixture("Game1") {}
    engine::Object* Part(const char* name) { return engine::Object::Find(name); }
    std::string Title() { return Label("txtResultTitle"); }
    // In degrees: 0 faces seats 1 and 2, 180 faces seats 3 and 4 at the top of the screen.
    float Facing() { return gm->panelWin->localEuler().z; }
    // Takes everyone but `seat` out of the character list and lets the frame decide.
    void LeaveOnly(int seat) {
        for (int i = 1; i <= 4; ++i)
            if (i != seat) gm->RemoveCharacter(&Seat(i)->object());
        // Called by hand, so the decision falls right after the removals and doesn't depend on
        // what the guard does next.
        gm->CheckWin();
        h.Run(1.6);
    }
};

}  // namespace

TEST_F(ResultLookTest, TheWinnerIsNamedInItsColourWithItsCharacterAndThePanelFacesItsSide) {
    // The title follows the winner's seat: a PLAYER seat gives "WINNER!", a BOT seat "BOT WINS".
    // The last row has people in seats 1 and 2 but still turns the panel to 180, because bot 4
    // won.
    struct Case {
        std::vector<std::string> seats;
        int winner;
        const char* title;
        float facing;
    };
    const Case cases[] = {
        {{"PLAYER", "BOT", "BOT", "BOT"}, 1, "WINNER!", 0},
        {{"BOT", "BOT", "PLAYER", "BOT"}, 3, "WINNER!", 180},
        {{"PLAYER", "PLAYER", "BOT", "BOT"}, 4, "BOT WINS", 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winner);
        // The cases share one harness, so going through the menu leaves the finished match before
        // the next one starts.
        h.Load("MainMenu");
        Start(c.seats);
        RunToRelease();
        LeaveOnly(c.winner);
        ASSERT_TRUE(gm->panelWin->activeInHierarchy());
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(Label("txtNotiWin"), "Player " + std::to_string(c.winner) + " win game");
        // Seats count from 1 and the palette from 0, so seat 3 takes kSeat[2].
        engine::Color seat = Scuffleton::Kit::Palette::kSeat[c.winner - 1];
        EXPECT_EQ(gm->txtNotiWin->color, seat);
        auto* figure = Part("WinnerFigure")->Get<Scuffleton::CharacterFigure>();
        EXPECT_TRUE(figure->object().activeInHierarchy());
        EXPECT_EQ(figure->color, seat);
        EXPECT_EQ(figure->seat, c.winner);
        EXPECT_EQ(figure->bot, std::string(c.title) == "BOT WINS");
        EXPECT_EQ(Facing(), c.facing);
    }
}

TEST_F(ResultLookTest, ATimeOutReadsAsADrawAndALossSaysSoFacingThePerson) {
    Start({"PLAYER", "BOT", "BOT", "BOT"});
    RunToRelease();
    // All four characters are still in the list, so CheckWin can decide by the clock alone.
    gm->timeAllGame = 0;
    gm->CheckWin();
    h.Run(1.6);
    EXPECT_EQ(Title(), "DRAW");
    EXPECT_EQ(Label("txtResultLine"), "Time is up: nobody wins");
    EXPECT_FALSE(Part("NotiWin")->activeInHierarchy()) << "no winner line";
    EXPECT_FALSE(Part("WinnerFigure")->activeInHierarchy());
    EXPECT_TRUE(gm->armatureWin->object().Get<Scuffleton::ResultFigure>()->draw)
        << "a stopped clock, not the trophy";

    h.Load("MainMenu");
    Start({"BOT", "NONE", "PLAYER", "BOT"});
    RunToRelease();
    gm->SetLose();
    h.Run(1.6);
    EXPECT_EQ(Title(), "YOU LOSE");
    EXPECT_FALSE(Label("txtResultLine").empty());
    EXPECT_EQ(Facing(), 180) << "the person sits at the top";
    EXPECT_FALSE(Part("WinnerFigure")->activeInHierarchy());

    // Where a bot left standing loses the match (mini-games 4 to 8) and nobody sits at the
    // screen, there is no "you" to lose.
    h.Load("MainMenu");
    Start({"BOT", "BOT", "BOT", "BOT"});
    RunToRelease();
    // Leaves seat 3 alone in the list. SetLose has to take the name for the result line from
    // there, as no person is seated.
    for (int i : {1, 2, 4}) gm->RemoveCharacter(&Seat(i)->object());
    gm->SetLose();
    h.Run(1.6);
    EXPECT_EQ(Title(), "BOT WINS");
    EXPECT_EQ(Label("txtResultLine"), "Player 3 is the last one left");
}

TEST_F(ResultLookTest, TheCountdownBeatsEachDigitAndACharacterGoingOutIsHeardAndSeen) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    h.Run(0.1);
    EXPECT_EQ(Clips("count"), 1u);
    RunToRelease();
    EXPECT_EQ(Clips("count"), 3u) << "3, 2, 1";
    EXPECT_EQ(Clips("go"), 1u) << "and the start on 0";
    // Stops at the first frame with fewer than four characters, so exactly one clip and one burst
    // are due. A longer run could bring a second catch.
    ASSERT_TRUE(h.RunUntil([&] { return gm->lstTransPlayer.size() < 4; }, 60));
    EXPECT_EQ(Clips("out"), 1u);
    int bursts = 0;
    for (int i = 1; i <= 4; ++i) bursts += Seat(i)->object().Get<Scuffleton::OutBurst>() ? 1 : 0;
    EXPECT_EQ(bursts, 1);
}

namespace {

// What the seat markers draw: each number's height in pixels and its turn.
class MarkerPainter : public engine::Painter {
  public:
    struct Mark {
        float height = 0;
        float degrees = 0;
    };
    std::map<std::string, Mark> marks;  // the last drawn of each digit
    void Rect(engine::Vec2, engine::Vec2, float, engine::Color, float) override {}
    void Circle(engine::Vec2, float, engine::Color) override {}
    void Ring(engine::Vec2, float, float, engine::Color) override {}
    void Polygon(const std::vector<engine::Vec2>&, engine::Color) override {}
    void Line(engine::Vec2, engine::Vec2, float, engine::Color) override {}
    void Text(const std::string& t, engine::Vec2, float h, engine::Color c, engine::TextAlign,
              float degrees) override {
        // Keeps single, fully opaque digits from 1 to 4. A clock text such as "02:00" fails on
        // length and a half-transparent "3" on alpha. A countdown digit could pass, so the scene
        // is drawn after the release.
        if (t.size() == 1 && t[0] >= '1' && t[0] <= '4' && c.a == 255) marks[t] = {h, degrees};
    }
    // A fixed width of half the height per character: two characters at height 10 measure 10.
    float TextWidth(const std::string& t, float h) override { return float(t.size()) * h * 0.5f; }
};

}  // namespace

TEST(SeatMarkers, LargeAtTheReleaseOnAPhoneScreenUprightForTheirSideAndSmallerForBots) {
    GameHarness h(false, 1, {360, 640, 1});
    h.Frames(1);
    h.Load("Game1");
    h.ChooseSeats({"PLAYER", "BOT", "PLAYER", "BOT"});
    // Returns on the frame of the release, while the markers still have their starting size.
    h.RunUntil([] { return engine::Object::Find("GameManager")->Get<GameManager>()->released(); },
               5);
    // The characters turn as they run; the markers do not. Nobody is caught meanwhile.
    for (int i = 1; i <= 4; ++i) {
        engine::Object* o = engine::Object::Find("Player " + std::to_string(i));
        // The turns are 37, 74, 111 and 148 degrees, none of them 0 or 180, so a marker that
        // turned with its character would fail the check below.
        o->SetLocalRotation(37.0f * float(i));
        o->Get<PlayerControll>()->SetColliderEnabled(false);
    }
    MarkerPainter p;
    engine::DrawScene(h.engine(), p);
    // Must stop the test when a digit is missing: marks["1"] on a std::map would otherwise add an
    // empty entry of height 0.
    ASSERT_EQ(p.marks.size(), 4u);
    for (auto& [digit, mark] : p.marks) {
        int seat = digit[0] - '0';
        SCOPED_TRACE(seat);
        EXPECT_EQ(mark.degrees, seat >= 3 ? 180.0f : 0.0f) << "faces the seat's side";
    }
    EXPECT_GE(p.marks["1"].height, 18.0f) << "a person's number reads at 360 x 640";
    EXPECT_GE(p.marks["3"].height, 16.0f);
    EXPECT_LT(p.marks["2"].height, p.marks["1"].height) << "a bot's marker is smaller";

    h.Run(4);
    MarkerPainter later;
    engine::DrawScene(h.engine(), later);
    EXPECT_LT(later.marks["1"].height, p.marks["1"].height) << "the marker settles after the start";
    // Also catches a marker that wasn't drawn at all, since its height of 0 would pass the
    // "smaller than before" check.
    EXPECT_GE(later.marks["1"].height, 11.0f);
}
