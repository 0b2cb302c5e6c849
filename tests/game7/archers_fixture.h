#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "games/game7/game_manager.h"
#include "games/game7/player_controll.h"
#include "platform/anim/armature.h"
#include "platform/physics/body.h"

namespace game7_test {

using Scuffleton::Game7::GameManager;
using Scuffleton::Game7::PlayerControll;

struct ArchersMatch : ::testing::Test {
    testing_support::GameHarness h;
    GameManager* gm = nullptr;

    void Load() {
        h.Load("Game7");
        gm = engine::Object::Find("GameManager")->Get<GameManager>();
        ASSERT_NE(gm, nullptr);
    }
    void Start(const std::vector<std::string>& seats) {
        Load();
        h.ChooseSeats(seats);
    }
    void RunToRelease() {
        ASSERT_TRUE(h.RunUntil([&] { return gm->released(); }, 4));
    }
    // Game seconds until `done` holds (or -1 after `limit`).
    double Until(const std::function<bool()>& done, double limit) {
        double t0 = h.engine().appTime();
        if (!h.RunUntil(done, limit)) return -1;
        return h.engine().appTime() - t0;
    }
    PlayerControll* Seat(int i) {
        return engine::Object::Find("Player " + std::to_string(i))->Get<PlayerControll>();
    }
    engine::Armature* ArcherArm(size_t a) {
        return gm->lstArchers[a]->GetInChildren<engine::Armature>();
    }
    engine::Object* Lane(size_t a) { return gm->lstArchers[a]->FindChild("line"); }
    size_t Clips(const std::string& clip) const {
        size_t n = 0;
        for (auto& e : h.EventsOf("sfx"))
            if (e["clip"] == clip) ++n;
        return n;
    }
    std::vector<engine::Vec2> ArrowVelocities() {
        std::vector<engine::Vec2> out;
        for (auto& a : gm->lstArrUse) out.push_back(a->Get<engine::Body>()->velocity());
        return out;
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
        arrow->localScale = engine::Vec3::One();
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
