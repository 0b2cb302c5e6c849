/*
 * Drives four units one after another and prints their position, animation and wakefulness over
 * time; it has no checks, so its output has to be read.
 */
#include <gtest/gtest.h>
#include "game_fixture.h"
#include "games/game5/game_manager.h"
#include "games/game5/head_counter_sink.h"
#include "platform/physics/collider.h"
#include "platform/physics/body.h"
using namespace engine;
using namespace Scuffleton::Game5;
TEST(Probe, Drive) {
    testing_support::GameHarness h(false, 1);
    h.Load("Game5");
    auto* gm = Object::Find("GameManager")->Get<GameManager>();
    h.ChooseSeats({"BOT", "BOT", "NONE", "NONE"});
    h.RunUntil([&] { return gm->released(); }, 10);
    // Keeps the match from sending out units of its own between the drives.
    gm->isGameover = true;
    for (int idx : {4, 0, 13, 20}) {
    Object* u = gm->lstCounterSink[idx].get();
    auto* hd = GameManager::HeadOf(u);
    h.Run(4);
    printf("unit %d %s at %.0f,%.0f\n", idx, u->name.c_str(), u->anchoredPosition().x, u->anchoredPosition().y);
    u->Get<BoxCollider>()->SetEnabled(true);
    hd->MoveCounterSink(false);
    // f counts frames of a 60th of a second, so f = 30 prints as 0.50; each pass prints first and
    // then runs three frames.
    for (int f = 0; f < 70; f += 3) {
        printf("%.2f (%.0f,%.0f) %s awake %d headpos %.0f\n", f / 60.0, u->anchoredPosition().x, u->anchoredPosition().y, hd->anim->animation().c_str(), (int)hd->object().Get<Body>()->IsAwake(), hd->object().position().x);
        h.Frames(3);
    }
    }
}
