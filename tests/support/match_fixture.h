#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/core/object.h"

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
    void RunToRelease() {
        ASSERT_TRUE(h.RunUntil([&] { return gm->released(); }, 4));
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
    // How many times the clip has started.
    size_t Clips(const std::string& clip) const {
        size_t n = 0;
        for (auto& e : h.EventsOf("sfx"))
            if (e["clip"] == clip) ++n;
        return n;
    }
};

}  // namespace testing_support
