// A headless process that plays match after match must not grow: whatever a match leaves in
// the process-wide tables (the tween facade's, the random pool's), the scene's objects, the
// mixer's voices and records, must be back where it was when the next match starts.
#include <gtest/gtest.h>

#include "app/sim_match.h"
#include "match/game_manager_base.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "shell/scene_list.h"
#include "util/random_single_object.h"
#include "util/tween_control.h"

namespace {

using Scuffleton::RandomSingleObject;
using Scuffleton::TweenControl;

// What is held at the start of a match.
struct Held {
    size_t objects = 0, tweeners = 0, tweens = 0, poolLists = 0, voices = 0;
    bool operator==(const Held&) const = default;
};

Held Measure(const engine::Engine& e) {
    Held h;
    e.ForEachObject([&](engine::Object&) { ++h.objects; }, false);
    h.tweeners = TweenControl::tweenerDic.size();
    h.tweens = TweenControl::tweenDic.size();
    h.poolLists = RandomSingleObject<engine::Object*>::KeyDic().size() +
                  RandomSingleObject<engine::Ref<engine::Object>>::KeyDic().size() +
                  RandomSingleObject<engine::Vec2>::KeyDic().size() +
                  RandomSingleObject<engine::Vec3>::KeyDic().size() +
                  RandomSingleObject<std::int32_t>::KeyDic().size();
    h.voices = engine::AudioSystem::Ensure().nullMixer()->ActiveVoices();
    return h;
}

std::ostream& operator<<(std::ostream& o, const Held& h) {
    return o << h.objects << " objects, " << h.tweeners << "+" << h.tweens << " tween lists, "
             << h.poolLists << " pool lists, " << h.voices << " voices";
}

}  // namespace

TEST(Growth, MatchAfterMatchInOneEngineLeavesNothingBehind) {
    engine::PreferencesStore prefs;
    engine::PreferencesStore::SetCurrent(&prefs);
    {
        engine::Engine e({1080, 1920, 4});
        bool result = false;
        int scenes = 0;
        e.events().AddSink([&](const nlohmann::json& j) {
            result = result || j["kind"] == "result";
            scenes += j["kind"] == "scene";
        });
        Scuffleton::Sim::SetUpQuickGame(e);
        for (const auto& g : Scuffleton::MiniGameScenes()) {
            SCOPED_TRACE(g.scene);
            int loads = scenes + 1;  // scene events once the next match's scene has loaded
            e.LoadScene(g.scene);
            Held first;
            // The third result brings an interstitial, so matches 4 and 5 start after one.
            // What the first match makes once for good (a list kept for the run) is held from
            // the second one on.
            for (int match = 0; match < 5; ++match) {
                // The replay loads once the advert the result brought has closed.
                e.Tick(1.0f / 60.0f);
                for (int f = 0; f < 60 * 10 && scenes < loads; ++f) e.Tick(1.0f / 60.0f);
                ASSERT_EQ(scenes, loads) << "match " << match + 1 << " never loaded";
                ++loads;
                // A contact that ended in the unload keeps its objects until the next physics
                // step tells it; two frames hold at least one step.
                for (int f = 0; f < 2; ++f) e.Tick(1.0f / 60.0f);
                if (match == 1) {
                    first = Measure(e);
                } else if (match > 1) {
                    EXPECT_EQ(Measure(e), first) << "at the start of match " << match + 1;
                }
                ASSERT_TRUE(Scuffleton::Sim::PressPlay({"BOT", "BOT", "BOT", "BOT"}));
                result = false;
                for (int f = 0; f < 60 * 200 && !result; ++f) e.Tick(1.0f / 60.0f);
                ASSERT_TRUE(result) << "match " << match + 1;
                // The result panel, and the advert that may follow it, before the replay.
                for (int f = 0; f < 60 * 4; ++f) e.Tick(1.0f / 60.0f);
                e.canvas()->GetInChildren<Scuffleton::GameManagerBase>()->OnClickRePlayGame();
            }
        }
        auto* mixer = engine::AudioSystem::Ensure().nullMixer();
        EXPECT_LE(mixer->played().size(), engine::NullMixer::kMaxRecords);
    }
    engine::PreferencesStore::SetCurrent(nullptr);
}

TEST(Growth, FreshEnginesShareNothingThatGrows) {
    // The process-wide tables as a first match leaves them ...
    Scuffleton::Sim::PlayMatch({"Game1", 0, {"BOT", "BOT", "BOT", "BOT"}, 0, 1});
    const size_t tweeners = TweenControl::tweenerDic.size(), tweens = TweenControl::tweenDic.size();
    // ... are as many matches later.
    for (int i = 1; i < 30; ++i)
        Scuffleton::Sim::PlayMatch({"Game1",
                                    i,
                                    {"BOT", "BOT", "BOT", "BOT"},
                                    0,
                                    Scuffleton::Sim::MatchSeed(1, "Game1", i)});
    EXPECT_EQ(TweenControl::tweenerDic.size(), tweeners);
    EXPECT_EQ(TweenControl::tweenDic.size(), tweens);
    EXPECT_EQ(RandomSingleObject<engine::Ref<engine::Object>>::KeyDic().size(), 0u);
}
