#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/core/object.h"
#include "platform/ui/label.h"

namespace testing_support {

// A test of one mini-game's match: the game's scene loaded through the real launch set-up,
// its match controller at hand, and the helpers every mini-game's tests use.
template <class Manager, class Controller>
struct MatchFixture : ::testing::Test {
    explicit MatchFixture(std::string sceneName) : scene(std::move(sceneName)) {}

    std::string scene;
    GameHarness h;
    Manager* gm = nullptr;

    void Load() {
        h.Load(scene);
        gm = engine::Object::Find("GameManager")->template Get<Manager>();
        ASSERT_NE(gm, nullptr);
    }
    void Start(const std::vector<std::string>& seats) {
        Load();
        h.ChooseSeats(seats);
    }
    // `limit` covers the countdown, and an interstitial that holds the game after a load.
    void RunToRelease(double limit = 4) {
        ASSERT_TRUE(h.RunUntil([&] { return gm->released(); }, limit));
    }
    // Runs until the game clock reaches `t` (ten seconds at the most).
    void RunTo(double t) {
        h.RunUntil([&] { return h.engine().appTime() >= t; }, 10);
    }
    // Game seconds until `done` holds, or -1 after `limit`.
    double Until(const std::function<bool()>& done, double limit) {
        double t0 = h.engine().appTime();
        if (!h.RunUntil(done, limit)) return -1;
        return h.engine().appTime() - t0;
    }
    Controller* Seat(int i) {
        return engine::Object::Find("Player " + std::to_string(i))->template Get<Controller>();
    }
    // Nobody can be hit: lets a test watch the hazard for as long as it likes.
    void Untouchable() {
        for (int i = 1; i <= 4; ++i) Seat(i)->SetColliderEnabled(false);
    }
    // The characters still in play, by name.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (auto& r : gm->lstTransPlayer) out.push_back(r->name);
        return out;
    }
    static std::string Label(const char* name) {
        return engine::Object::Find(name)->template Get<engine::Label>()->text;
    }
    // How many times the clip has started.
    size_t Clips(const std::string& clip) const {
        size_t n = 0;
        for (auto& e : h.EventsOf("sfx"))
            if (e["clip"] == clip) ++n;
        return n;
    }
};

}  // namespace testing_support
