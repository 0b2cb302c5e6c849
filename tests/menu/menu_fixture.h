#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "menu/menu_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "shell/main_check.h"

namespace menu_tests {

// The game set up as at launch, past the loading pass, with the main menu entered.
class MenuTest : public ::testing::Test {
  public:
    static engine::NullMixer& Mixer() { return *engine::AudioSystem::Ensure().nullMixer(); }

  protected:
    testing_support::GameHarness h{false};

    void SetUp() override {
        // The launch's own request for the first mini-game may still be waiting.
        h.Frames(1);
    }
    void EnterMenu() {
        h.Load("MainMenu");
        ASSERT_EQ(h.engine().sceneName(), "MainMenu");
        ASSERT_NE(Menu(), nullptr);
    }

    static Scuffleton::MenuManager* Menu() { return Scuffleton::MenuManager::Instance; }
    static Scuffleton::MainCheck& App() { return *Scuffleton::MainCheck::Instance; }
    static engine::Object* Find(const std::string& name) { return engine::Object::Find(name); }
    static bool Shown(const std::string& name) {
        engine::Object* o = Find(name);
        return o && o->activeInHierarchy();
    }

    // Interstitial requests so far: each one writes its "LoadFullAds  ----" line.
    int Interstitials() const { return LinesStartingWith("LoadFullAds  ----"); }
    int BannerLoads() const { return LinesStartingWith("Load banner ----"); }
    int LinesStartingWith(const std::string& prefix) const {
        int n = 0;
        for (auto& e : h.events())
            if (e["kind"] == "log" && e["text"].get<std::string>().rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // Screen pixels of an object's centre.
    static engine::Vec2 Centre(const std::string& name) {
        engine::Object* o = Find(name);
        if (!o) {
            ADD_FAILURE() << "no object named " << name << " in scene "
                          << engine::Engine::Get().sceneName();
            return {};
        }
        return o->position().xy();
    }
    void Tap(engine::Vec2 at) {
        h.engine().input().Push({engine::PointerEvent::Type::Down, 3, at});
        h.Frames(1);
        h.engine().input().Push({engine::PointerEvent::Type::Up, 3, at});
        h.Frames(1);
    }
};

}  // namespace menu_tests
