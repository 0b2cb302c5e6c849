/*
 * Plays clips through a sound controller on a headless engine and checks the outcome at three
 * levels: the audio sources, the mixer's voices and play records, and the events the harness
 * keeps. The fixture resets the static settings, points the current preferences at a temporary
 * file and builds the controller before it loads a scene. Settings tests then compare the static
 * levels with what a second store reads from that file. Code that adds set-up must keep this
 * order, as the probe in the menu scene checks that the controller came first.
 */
#include "sound/sound_controller.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/prefs/preferences_store.h"
#include "shell/static_data.h"
#include "sound/build_sound_controller.h"
#include "sound/clip_names.h"
#include "sound/sound_manager.h"

namespace fs = std::filesystem;
using engine::AudioSource;
using engine::AudioSystem;
using engine::Object;
using engine::PreferencesStore;
using Scuffleton::SoundController;
using Scuffleton::StaticData;

namespace {

// Notes whether the controller was there when its scene started.
class StartProbe : public engine::Component {
  public:
    explicit StartProbe(bool* seen) : seen_(seen) {}
    void SceneStart() override { *seen_ = static_cast<bool>(SoundController::instance); }

  private:
    bool* seen_;
};

class SoundTest : public ::testing::Test {
  protected:
    SoundTest() {
        StaticData::Reset();
        // The process id keeps test processes that run side by side apart. Tests in one process
        // share the path, so what an earlier one left is removed first.
        dir = fs::temp_directory_path() / ("scuffleton-sound-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
        prefs = std::make_unique<PreferencesStore>(file);
        PreferencesStore::SetCurrent(prefs.get());

        // Runs again on each load of the menu, so the probe is made anew and seenAtStart is
        // rewritten each time.
        h.engine().RegisterScene("MainMenu", [this](Object& c) {
            Object::Create("probe", &c)->Add<StartProbe>(&seenAtStart);
        });
        h.engine().RegisterScene("Game1", [](Object&) {});
        // Has to precede the load: the probe's SceneStart runs with the scene and would otherwise
        // find no instance.
        root = Scuffleton::BuildSoundController();
        h.engine().LoadScene("MainMenu");
        sc = SoundController::instance.get();
        mixer = AudioSystem::Ensure().nullMixer();
    }
    ~SoundTest() override {
        // The store is still alive here; h is declared after prefs, so the engine goes before the
        // store does, with no current store left for its teardown to use.
        PreferencesStore::SetCurrent(nullptr);
        StaticData::Reset();
        fs::remove_all(dir);
    }

    // Expects an object of that name to exist: the result of Find is used directly.
    AudioSource* Source(const char* name) { return Object::Find(name)->Get<AudioSource>(); }
    // Opens a second store on the same file, so it sees what was saved and not what prefs holds in
    // memory. Levels here run from 0 to 4, so -1 marks a key that was not stored.
    float Stored(const std::string& key) { return PreferencesStore(file).GetFloat(key, -1); }

    fs::path dir, file;
    std::unique_ptr<PreferencesStore> prefs;
    testing_support::EngineHarness h;
    Object* root = nullptr;
    SoundController* sc = nullptr;
    engine::NullMixer* mixer = nullptr;
    bool seenAtStart = false;
};

}  // namespace

TEST_F(SoundTest, TheBuilderMakesOneNamedSourcePerClipOncePerRun) {
    ASSERT_NE(sc, nullptr);
    EXPECT_TRUE(seenAtStart);
    ASSERT_EQ(sc->listSfx.size(), Scuffleton::kEffectClipNames.size());
    ASSERT_EQ(sc->listBgm.size(), Scuffleton::kMusicClipNames.size());
    for (size_t i = 0; i < sc->listSfx.size(); ++i) {
        AudioSource* s = sc->listSfx[i].get();
        EXPECT_EQ(s->object().name, Scuffleton::kEffectClipNames[i]);
        EXPECT_EQ(s->clip, s->object().name);
        EXPECT_FALSE(s->isMusic);
        EXPECT_NE(AudioSystem::Ensure().clips().Find(s->clip), nullptr) << s->clip;
    }
    for (size_t i = 0; i < sc->listBgm.size(); ++i) {
        AudioSource* s = sc->listBgm[i].get();
        EXPECT_EQ(s->object().name, Scuffleton::kMusicClipNames[i]);
        EXPECT_TRUE(s->isMusic);
        EXPECT_NE(AudioSystem::Ensure().clips().Find(s->clip), nullptr) << s->clip;
    }

    // Scene loads leave it alone, and building again gives the same object.
    h.engine().LoadScene("Game1");
    h.engine().LoadScene("MainMenu");
    EXPECT_EQ(SoundController::instance.get(), sc);
    EXPECT_TRUE(sc->listSfx.front());
    EXPECT_EQ(Scuffleton::BuildSoundController(), root);
    int controllers = 0;
    h.engine().ForEachObject([&](Object& o) { controllers += o.Get<SoundController>() != nullptr; },
                             false);
    EXPECT_EQ(controllers, 1);
}

TEST_F(SoundTest, PlaySfxRestartsTheClipAndUnknownNamesDoNothing) {
    sc->PlaySfx("button", false);
    h.Frames(2);
    sc->PlaySfx("button", false);
    ASSERT_EQ(mixer->played().size(), 2u);
    EXPECT_EQ(mixer->ActiveVoices(), 1u);
    // No frame has run since the second play, so a restarted voice stands at 0; the first play had
    // two frames to move on.
    EXPECT_DOUBLE_EQ(mixer->voice(mixer->played().back().voice)->position, 0.0);
    EXPECT_EQ(h.EventsOf("sfx").size(), 2u);
    EXPECT_EQ(h.EventsOf("sfx")[0]["clip"], "button");

    sc->StopSfx("button");
    EXPECT_FALSE(Source("button")->isPlaying());

    sc->PlaySfx("game8_attack", true);
    EXPECT_TRUE(mixer->played().back().loop);
    h.Run(2.0);
    EXPECT_TRUE(Source("game8_attack")->isPlaying());

    sc->PlaySfx("no_such_clip", false);
    sc->StopSfx("no_such_clip");
    // Two plays of button and one of game8_attack; the unknown name added no record.
    EXPECT_EQ(mixer->played().size(), 3u);
}

TEST_F(SoundTest, VolumeLevelsMapToAQuarterPerStep) {
    sc->PlaySfx("game2_dalan", false);
    // The clip was started first so that the change is also checked on a voice already playing:
    // level 2 gives 2 * 0.25 = 0.5 there and on the effect sources, while music stays at 1.
    sc->SetVolumeSfx(2);
    EXPECT_FALSE(sc->isMuteSfx);
    for (auto& s : sc->listSfx) EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    for (auto& s : sc->listBgm) EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    EXPECT_FLOAT_EQ(mixer->voice(mixer->played().back().voice)->volume, 0.5f);

    sc->SetVolumeSfx(0);
    EXPECT_TRUE(sc->isMuteSfx);
    for (auto& s : sc->listSfx) EXPECT_FLOAT_EQ(s->EffectiveVolume(), 0.0f);

    sc->SetVolumeBgm(0);
    EXPECT_TRUE(sc->isMuteBgm);
    for (auto& s : sc->listBgm) EXPECT_FLOAT_EQ(s->volume(), 0.0f);
    sc->SetVolumeBgm(4);
    EXPECT_FALSE(sc->isMuteBgm);
    for (auto& s : sc->listBgm) EXPECT_FLOAT_EQ(s->volume(), 1.0f);
}

TEST_F(SoundTest, TheSoundSettingSetsTheEffectLevelAndStoresBothKeys) {
    struct Case {
        bool sliderOn;
        float level;
    };
    StaticData::bgVolume = 0;  // the music setting's level, rewritten with every save
    // The flag decides the outcome, not the level before it: false toggles to muted and level 0,
    // true to unmuted and level 4, which is volume 4 * 0.25 = 1. The repeated cases show that
    // driving it twice the same way changes nothing.
    for (Case c : {Case{false, 0}, Case{false, 0}, Case{true, 4}, Case{true, 4}, Case{false, 0}}) {
        SCOPED_TRACE(c.sliderOn);
        // How the menu and the match scenes drive the toggle: set the flag, then toggle.
        sc->isMuteSfx = c.sliderOn;
        sc->OnClickMuteSfx();
        EXPECT_EQ(sc->isMuteSfx, !c.sliderOn);
        EXPECT_FLOAT_EQ(StaticData::seVolume, c.level);
        for (auto& s : sc->listSfx) EXPECT_FLOAT_EQ(s->volume(), c.level * 0.25f);
        EXPECT_FLOAT_EQ(Stored(StaticData::Key_Sound_Volume), c.level);
        EXPECT_FLOAT_EQ(Stored(StaticData::Key_Music_Volume), 0.0f);
    }
    // Silent effects stay silent across scene loads: the sources are the same ones.
    h.engine().LoadScene("Game1");
    for (auto& s : sc->listSfx) EXPECT_FLOAT_EQ(s->volume(), 0.0f);
}

TEST_F(SoundTest, TheMusicToggleFlipsTheControllersMusic) {
    sc->OnClickMuteBgm();
    EXPECT_TRUE(sc->isMuteBgm);
    EXPECT_FLOAT_EQ(StaticData::bgVolume, 0.0f);
    for (auto& s : sc->listBgm) EXPECT_FLOAT_EQ(s->volume(), 0.0f);
    EXPECT_FLOAT_EQ(Stored(StaticData::Key_Music_Volume), 0.0f);
    // The music toggle saves the effect level too, here still 4 after the reset.
    EXPECT_FLOAT_EQ(Stored(StaticData::Key_Sound_Volume), 4.0f);
    sc->OnClickMuteBgm();
    EXPECT_FALSE(sc->isMuteBgm);
    EXPECT_FLOAT_EQ(StaticData::bgVolume, 4.0f);
    EXPECT_FLOAT_EQ(Stored(StaticData::Key_Music_Volume), 4.0f);
}

TEST_F(SoundTest, PlayBgmSwitchesTheMusicAndLogsIt) {
    sc->PlayBgm("music_game1", true);
    EXPECT_TRUE(h.Logged("play bgm = music_game1"));
    AudioSource* first = Source("music_game1");
    EXPECT_EQ(sc->currentAudioBgm.get(), first);
    ASSERT_TRUE(first->isPlaying());
    EXPECT_TRUE(mixer->voice(mixer->played().back().voice)->loop);

    sc->PlayBgm("music_game2", false);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(sc->currentAudioBgm.get(), Source("music_game2"));
    EXPECT_TRUE(h.EventsOf("sfx").empty());  // music is not an effect

    // Stops the music that plays, even when it is not the first music source.
    sc->StopBgm();
    EXPECT_FALSE(Source("music_game2")->isPlaying());

    // An unknown name still logs and still stops the current music.
    sc->PlayBgm("music_game3", true);
    // The StopBgm above left nothing playing, so music_game3 was started to give this call
    // something to stop.
    sc->PlayBgm("no_such_music", true);
    EXPECT_TRUE(h.Logged("play bgm = no_such_music"));
    EXPECT_FALSE(Source("music_game3")->isPlaying());
}

TEST_F(SoundTest, TheOlderSoundManager) {
    using Scuffleton::SoundManager;
    SoundManager* manager = nullptr;
    // Captures manager by reference and runs at both loads of the scene, so manager points to the
    // newest component when the final check compares it with Instance.
    h.engine().RegisterScene("Old", [&](Object& c) {
        Object* o = Object::Create("SoundManager", &c);
        manager = o->Add<SoundManager>();
        manager->sound = o->Add<AudioSource>();
    });
    h.engine().LoadScene("Old");
    EXPECT_EQ(SoundManager::Instance.get(), manager);

    manager->PlaySoundButton();
    EXPECT_EQ(manager->sound->clip, "button");
    EXPECT_TRUE(manager->sound->isPlaying());
    manager->StopSound();
    EXPECT_TRUE(manager->sound->mute());
    manager->OnSound();
    EXPECT_FALSE(manager->sound->mute());

    manager->PlayWin();
    manager->PlayLose();
    EXPECT_TRUE(Source("win")->isPlaying());
    EXPECT_TRUE(Source("lose")->isPlaying());
    ASSERT_EQ(h.EventsOf("sfx").size(), 3u);
    EXPECT_EQ(h.EventsOf("sfx")[2]["clip"], "lose");

    // The one of a later scene takes over once the first has gone with its scene.
    h.engine().LoadScene("Old");
    EXPECT_EQ(SoundManager::Instance.get(), manager);
}
