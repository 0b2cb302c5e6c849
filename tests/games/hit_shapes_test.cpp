// What is drawn is what takes a character out: for every hazard, a character that stands just
// outside the drawn edge stays in, and one just inside it is out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game_fixture.h"
#include "games/game1/game_manager.h"
#include "games/game2/game_manager.h"
#include "games/game2/rock_figures.h"
#include "games/game3/game_manager.h"
#include "games/game3/penguin_figures.h"
#include "games/game4/bomb_figure.h"
#include "games/game4/game_manager.h"
#include "games/game5/drill_figure.h"
#include "games/game5/game_manager.h"
#include "games/game6/game_manager.h"
#include "games/game6/kicker_figure.h"
#include "games/game7/figures.h"
#include "games/game7/game_manager.h"
#include "games/game8/figures.h"
#include "games/game8/game_manager.h"
#include "match/match_scene.h"
#include "match/player_controll_base.h"
#include "platform/core/pool.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

using namespace engine;
using Scuffleton::GameManagerBase;
using Scuffleton::PlayerControllBase;
namespace M = Scuffleton::MatchScene;

namespace {

constexpr float kFew = 4;  // how far from the drawn edge the character stands

// Where a hazard was put, and the distance along +x from there at which a character's centre
// is on the drawn edge; `outBeyond` when the hazard lies beyond that edge (the sea) rather
// than within it.
struct Edge {
    Vec2 at;
    float edge;
    bool outBeyond = false;
};

template <class T>
T* Manager() {
    return Object::Find("GameManager")->Get<T>();
}

// The hazard's figure: on the object or one of its children.
template <class T>
const T* FigureOf(const Object& o) {
    if (auto* f = o.Get<T>()) return f;
    return o.GetInDescendants<T>();
}

// A hazard held still at `at`, its collider on, where nothing else moves it for a few steps.
void Hold(Object& hazard, Vec2 at) {
    hazard.SetActive(true);
    hazard.SetPosition({at.x, at.y, 0});
    if (auto* b = hazard.Get<Body>()) {
        b->SetVelocity({0, 0});
        b->gravityScale = 0;
    }
    if (auto* c = hazard.Get<Collider>()) c->SetEnabled(true);
}

Object* Spawned(const Template& templ, Object* parent, Vec2 at) {
    Object* o = ObjectPool::Spawn(templ, parent, {0, 0, 0});
    Hold(*o, at);
    return o;
}

struct Case {
    const char* scene;
    const char* hazard;
    std::function<Edge(Vec2 middle)> place;
};

const Case kCases[] = {
    {"Game1", "the guard",
     [](Vec2 m) {
         auto* gm = Manager<Scuffleton::Game1::GameManager>();
         gm->isPauseGame = true;  // the guard stands where it is put
         Object* guard = gm->gaur.get();
         Hold(*guard, m);
         const Object* fig = guard->Child(0);
         return Edge{m, fig->size.x * 0.5f + M::kCharacterRadius};
     }},
    {"Game2", "a rock",
     [](Vec2 m) {
         Object* rock = Manager<Scuffleton::Game2::GameManager>()->lstPoolRock[3].get();
         Hold(*rock, m);
         rock->Child(0)->SetActive(true);  // a rock with no look shown is parked, harmless
         return Edge{m, Scuffleton::Game2::RockLookFigure::kRadius + M::kCharacterRadius};
     }},
    {"Game3", "the sea beside the ice",
     [](Vec2 m) {
         auto* gm = Manager<Scuffleton::Game3::GameManager>();
         float ice = gm->posBegin->Get<Scuffleton::Game3::PenguinRampFigure>()->halfWidth;
         // Out once its centre is over the water.
         return Edge{m, ice, true};
     }},
    {"Game4", "a burning bomb",
     [](Vec2) {
         Object* cell = Manager<Scuffleton::Game4::GameManager>()->lstBoom[21].get();
         Vec2 at = cell->position().xy();
         Hold(*cell, at);
         auto* fig = FigureOf<Scuffleton::Game4::BombFigure>(*cell);
         return Edge{at, fig->deadly.x * 0.5f + M::kCharacterRadius};
     }},
    {"Game5", "a driving drill unit",
     [](Vec2 m) {
         for (auto& u : Manager<Scuffleton::Game5::GameManager>()->lstCounterSink) {
             if (u->name != "counterSinkVertical") continue;
             Hold(*u.get(), m);
             auto* fig = FigureOf<Scuffleton::Game5::DrillFigure>(*u.get());
             return Edge{m, fig->width * 0.5f + M::kCharacterRadius};
         }
         ADD_FAILURE() << "no vertical unit";
         return Edge{m, 0};
     }},
    {"Game6", "a kicker",
     [](Vec2 m) {
         Object* k = Manager<Scuffleton::Game6::GameManager>()->lstKicker[0].get();
         Hold(*k, m);
         auto* fig = FigureOf<Scuffleton::Game6::KickerFigure>(*k);
         return Edge{m, fig->radius + M::kCharacterRadius};
     }},
    {"Game7", "an arrow, tip first",
     [](Vec2 m) {
         auto* gm = Manager<Scuffleton::Game7::GameManager>();
         Object* a = Spawned(gm->lstPoolArrows[0], gm->BG.get(), m);
         a->SetLocalEuler({0, 0, 0});
         auto* fig = a->Get<Scuffleton::Game7::ArrowFigure>();
         return Edge{m, fig->length * 0.5f + M::kCharacterRadius};
     }},
    {"Game8", "a bullet",
     [](Vec2 m) {
         auto* gm = Manager<Scuffleton::Game8::GameManager>();
         Object* b = Spawned(gm->bulet, gm->BG.get(), m);
         auto* fig = b->Get<Scuffleton::Game8::BulletFigure>();
         return Edge{m, fig->radius + M::kCharacterRadius};
     }},
};

}  // namespace

TEST(HitShapes, ACharacterIsOutJustInsideTheDrawnEdgeAndInJustOutsideIt) {
    for (const Case& c : kCases) {
        for (bool inside : {false, true}) {
            SCOPED_TRACE(std::string(c.scene) + ", " + c.hazard +
                         (inside ? ", inside" : ", outside"));
            testing_support::GameHarness h;
            h.Load(c.scene);
            // Two persons who stand still: one going out does not end the match.
            h.ChooseSeats({"PLAYER", "PLAYER", "NONE", "NONE"});
            auto* gm = Manager<GameManagerBase>();
            ASSERT_TRUE(h.RunUntil([&] { return gm->released(); }, 4));
            Object* person = Object::Find("Player 1");
            auto* pc = person->Get<PlayerControllBase>();
            Vec2 middle = person->parent()->position().xy();
            Edge e = c.place(middle);
            float off = inside != e.outBeyond ? -kFew : kFew;
            person->SetPosition({e.at.x + e.edge + off, e.at.y, 0});
            h.Frames(3);
            EXPECT_EQ(pc->isDead, inside) << "the edge at " << e.edge;
        }
    }
}
