/*
 * Fills in the result panel in two stages: Build makes the texts and the figure once, blank and
 * hidden, and Show later finds them by name under gm.panelWin and writes the words, colours and
 * rotation. The names used in the two places must stay the same, since a part that isn't found is
 * passed over in silence. Seat numbers here start at 1, with 0 for nobody, while gm.seats is
 * indexed from 0.
 */
#include "match/result_look.h"

#include <string>

#include "match/figures.h"
#include "match/game_manager_base.h"
#include "match/player_controll_base.h"
#include "platform/ui/label.h"
#include "util/ui_kit.h"

namespace Scuffleton::ResultLook {

namespace P = Kit::Palette;
using engine::Object;

void Build(Object* box) {
    Kit::Text(box, "txtResultTitle", "", {0, 470}, 84, P::kAccent, {760, 110})->shadow = {0, 0, 0,
                                                                                          120};
    Kit::Text(box, "txtResultLine", "", {0, -110}, 52, P::kTextDim, {740, 100});
    Object* fig = Kit::Node(box, "WinnerFigure", {0, 130}, {180, 180});
    fig->SetLocalRotation(90);  // eyes up, towards the players it faces
    fig->Add<CharacterFigure>()->radius = 80;
    // Hidden until Show has a win with a figure to copy.
    fig->SetActive(false);
}

int SeatOf(const GameManagerBase& gm, const Object* character) {
    // Without the test on `character`, a null winner would match the first empty seat and get its
    // number. A character at index 2 gives seat 3.
    for (size_t i = 0; i < gm.seats.size(); ++i)
        if (character && gm.seats[i].get() == character) return static_cast<int>(i) + 1;
    return 0;
}

namespace {

// The first person's seat (0 with none).
int PersonSeat(const GameManagerBase& gm) {
    for (size_t i = 0; i < gm.seats.size(); ++i) {
        auto* c = GameManagerBase::Character(gm.seats[i]);
        // A switched-off character doesn't count, and the lowest seat wins: with people in seats 2
        // and 3 the result is 2.
        if (c && gm.seats[i]->activeSelf() && !c->isBot()) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Null when either the panel or the named child is absent, so callers need just one test.
Object* Part(const GameManagerBase& gm, const char* name) {
    Object* root = gm.panelWin.get();
    return root ? root->FindChild(name) : nullptr;
}

void SetText(const GameManagerBase& gm, const char* name, const std::string& text,
             engine::Color color) {
    if (Object* o = Part(gm, name))
        if (auto* l = o->Get<engine::Label>()) {
            l->text = text;
            l->color = color;
        }
}

// The title and line of a result with no winner.
void ShowDraw(const GameManagerBase& gm, const char* line) {
    SetText(gm, "txtResultTitle", "DRAW", P::kText);
    SetText(gm, "txtResultLine", line, P::kTextDim);
}

}  // namespace

void Show(GameManagerBase& gm, Kind kind, Object* winner) {
    int seat = SeatOf(gm, winner);
    // A null winner is allowed: seat becomes 0, look stays null and the colour falls back to the
    // accent.
    const CharacterFigure* look = winner ? winner->GetInDescendants<CharacterFigure>() : nullptr;
    engine::Color colour = look ? look->color : P::kAccent;
    const PlayerControllBase* who = winner ? winner->Get<PlayerControllBase>() : nullptr;
    bool bot = who && who->isBot();
    const int person = PersonSeat(gm);
    switch (kind) {
        // A win writes the title but leaves txtResultLine as it is.
        case Kind::Win: {
            SetText(gm, "txtResultTitle", bot ? "BOT WINS" : "WINNER!", colour);
            if (auto* t = gm.txtNotiWin.get()) t->color = colour;
            break;
        }
        case Kind::Draw:
            ShowDraw(gm,
                     gm.timeAllGame == 0 ? "Time is up: nobody wins" : "Nobody is left standing");
            break;
        case Kind::Lose:
            if (person != 0) {
                SetText(gm, "txtResultTitle", "YOU LOSE", P::kRed);
                SetText(gm, "txtResultLine", "Better luck next time!", P::kTextDim);
                break;
            }
            // Nobody sits at the screen, so there is no "you" to lose: the bot left standing
            // has it, as a bot's win reads in the other mini-games.
            if (Object* last = gm.lstTransPlayer.empty() ? nullptr : gm.lstTransPlayer[0].get()) {
                // The name of the first one left goes on screen as it stands.
                const CharacterFigure* f = last->GetInDescendants<CharacterFigure>();
                SetText(gm, "txtResultTitle", "BOT WINS", f ? f->color : P::kAccent);
                SetText(gm, "txtResultLine", last->name + " is the last one left", P::kTextDim);
            } else {
                ShowDraw(gm, "Nobody is left standing");
            }
            break;
    }
    // Written for all kinds, so a win shown after a draw clears the flag.
    if (auto* w = gm.armatureWin.get())
        if (auto* f = w->object().Get<ResultFigure>()) f->draw = kind == Kind::Draw;
    if (Object* fig = Part(gm, "WinnerFigure")) {
        // A winner without a CharacterFigure keeps this hidden, as there is no colour or seat to
        // copy.
        fig->SetActive(kind == Kind::Win && look);
        if (auto* f = fig->Get<CharacterFigure>(); f && look) {
            f->color = look->color;
            f->seat = look->seat;
            f->bot = bot;
        }
    }
    // Face whoever the result is about: the winner, or for a loss the person.
    int facing = kind == Kind::Win ? seat : kind == Kind::Lose ? person : 0;
    // A draw, or a loss with no person seated, passes 0.
    if (Object* root = gm.panelWin.get()) root->SetLocalRotation(FacingSeat(facing));
}

}  // namespace Scuffleton::ResultLook
