#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "games/game8/game_manager.h"
#include "games/game8/player_controll.h"
#include "match_fixture.h"
#include "platform/anim/armature.h"
#include "platform/physics/body.h"

namespace game8_test {

using Scuffleton::Game8::EnemysController;
using Scuffleton::Game8::GameManager;
using Scuffleton::Game8::PlayerControll;

struct EnemiesMatch : testing_support::MatchFixture<GameManager, PlayerControll> {
    EnemiesMatch() : MatchFixture("Game8") {}

    EnemysController* Enemy(size_t i) { return gm->lstEnemy[i].get(); }
    std::string Anim(size_t i) { return Enemy(i)->anim->animation(); }
    // The real shots hit nobody from now on (a test's own hits still do).
    void Shield() {
        for (int i = 1; i <= 4; ++i) Seat(i)->SetColliderEnabled(false);
    }
    // Puts a live bullet on a character so that the next physics step hits it.
    void Hit(int seat) {
        ASSERT_FALSE(gm->lstBuletUsed.empty());
        Seat(seat)->SetColliderEnabled(true);
        engine::Object* b = gm->lstBuletUsed.back().get();
        b->SetLocalScale(engine::Vec3::One());
        b->SetPosition(engine::Object::Find("Player " + std::to_string(seat))->position());
        b->Get<engine::Body>()->SetVelocity({});
        h.Frames(2);
    }
};

}  // namespace game8_test
