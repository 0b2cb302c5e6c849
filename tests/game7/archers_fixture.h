#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "games/game7/game_manager.h"
#include "games/game7/player_controll.h"
#include "match_fixture.h"
#include "platform/anim/armature.h"
#include "platform/physics/body.h"

namespace game7_test {

using Scuffleton::Game7::GameManager;
using Scuffleton::Game7::PlayerControll;

struct ArchersMatch : testing_support::MatchFixture<GameManager, PlayerControll> {
    ArchersMatch() : MatchFixture("Game7") {}

    engine::Armature* ArcherArm(size_t a) {
        return gm->lstArchers[a]->GetInChildren<engine::Armature>();
    }
    engine::Object* Lane(size_t a) { return gm->lstArchers[a]->FindChild("line"); }
    std::vector<engine::Vec2> ArrowVelocities() {
        std::vector<engine::Vec2> out;
        for (auto& a : gm->lstArrUse) out.push_back(a->Get<engine::Body>()->velocity());
        return out;
    }
    // Whether the next cycle has cleared the arrows of the volley that `first` began (an
    // arrow gone from the courtyard for good is destroyed sooner).
    bool NextCycleCleared(const engine::Ref<engine::Object>& first) {
        return gm->lstArrUse.empty() || !(gm->lstArrUse[0] == first);
    }
    // The real volleys hit nobody from now on (a test's own hits still do).
    void Shield() {
        for (int i = 1; i <= 4; ++i) Seat(i)->SetColliderEnabled(false);
    }
    // Puts a live arrow on a character so that the next physics step hits it.
    void Hit(int seat) {
        ASSERT_FALSE(gm->lstArrUse.empty());
        Seat(seat)->SetColliderEnabled(true);
        engine::Object* arrow = gm->lstArrUse.back().get();
        ASSERT_NE(arrow, nullptr);
        arrow->SetLocalScale(engine::Vec3::One());
        arrow->SetPosition(engine::Object::Find("Player " + std::to_string(seat))->position());
        arrow->Get<engine::Body>()->SetVelocity({});
        h.Frames(2);
    }
    // Runs through the countdown to the first volley.
    void FirstVolley() {
        RunToRelease();
        Shield();
        ASSERT_TRUE(h.RunUntil([&] { return !gm->lstArrUse.empty(); }, 2));
    }
};

}  // namespace game7_test
