#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "games/game8/game_manager.h"
#include "games/game8/player_controll.h"
#include "platform/anim/armature.h"
#include "platform/physics/body.h"

namespace game8_test {

using Scuffleton::Game8::EnemysController;
using Scuffleton::Game8::GameManager;
using Scuffleton::Game8::PlayerControll;

struct EnemiesMatch : ::testing::Test {
    testing_support::GameHarness h;
    GameManager* gm = nullptr;

    void Load() {
        h.Load("Game8");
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
    double Until(const std::function<bool()>& done, double limit) {
        double t0 = h.engine().appTime();
        if (!h.RunUntil(done, limit)) return -1;
        return h.engine().appTime() - t0;
    }
    PlayerControll* Seat(int i) {
        return engine::Object::Find("Player " + std::to_string(i))->Get<PlayerControll>();
    }
    EnemysController* Enemy(size_t i) { return gm->lstEnemy[i].get(); }
    std::string Anim(size_t i) { return Enemy(i)->anim->animation(); }
    size_t Clips(const std::string& clip) const {
        size_t n = 0;
        for (auto& e : h.EventsOf("sfx"))
            if (e["clip"] == clip) ++n;
        return n;
    }
    // The real shots hit nobody from now on (a test's own hits still do).
    void Shield() {
        for (int i = 1; i <= 4; ++i) Seat(i)->SetColliderEnabled(false);
    }
    // Puts a live bullet on a character so that the next physics step hits it.
    void Hit(int seat) {
        ASSERT_FALSE(gm->lstBuletUsed.empty());
        Seat(seat)->SetColliderEnabled(true);
        engine::Object* b = gm->lstBuletUsed.back().get();
        b->localScale = engine::Vec3::One();
        b->SetPosition(engine::Object::Find("Player " + std::to_string(seat))->position());
        b->Get<engine::Body>()->SetVelocity({});
        h.Frames(2);
    }
};

}  // namespace game8_test
