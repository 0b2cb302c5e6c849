/*
 * Checks that the music and sound switches act at once, reach the preferences file, and are read
 * back at the next launch before a clip is heard. The tests tap the sliders, then compare the
 * menu, the levels in StaticData and the JSON on disk; loudness comes from the mixer's list of
 * played clips or from an effect's source. StaticData and the current store are shared state, so
 * the relaunch test resets the one and swaps the other.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "menu_fixture.h"
#include "platform/prefs/preferences_store.h"
#include "shell/static_data.h"
#include "sound/sound_controller.h"

using namespace menu_tests;
using Scuffleton::StaticData;

namespace {

// Reads the disk anew at each call. With exceptions turned off, text that does not parse gives a
// discarded value instead of a throw.
nlohmann::json ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// Volumes that the mixer heard for each start of `clip` since `from`.
std::vector<float> Starts(const std::string& clip, size_t from) {
    std::vector<float> out;
    auto& played = MenuTest::Mixer().played();
    for (size_t i = from; i < played.size(); ++i)
        if (played[i].clip == clip) out.push_back(played[i].volume);
    return out;
}

// Takes the source named "button" as the sample for effects, skipping empty slots. The -1 for "not
// found" cannot be mistaken for the 0 of a muted one.
float EffectVolume() {
    auto* sound = Scuffleton::SoundController::instance.get();
    for (auto& src : sound->listSfx)
        if (src && src->object().name == "button") return src->EffectiveVolume();
    return -1;
}

}  // namespace

class SettingsTest : public MenuTest {
  protected:
    void OpenSettings() {
        ASSERT_TRUE(h.Click("btnSetting"));
        // Lets the view finish opening, so that Centre gives the sliders' resting places.
        h.Run(0.6);
    }
};

TEST_F(SettingsTest, SwitchesFlipOnATapAndAreStoredInTheFileAtOnce) {
    EnterMenu();
    OpenSettings();
    auto* menu = Menu();
    ASSERT_EQ(menu->musicSlider->value(), 1);
    ASSERT_EQ(menu->soundSlider->value(), 1);

    Tap(Centre("musicSlider"));
    EXPECT_EQ(menu->musicSlider->value(), 0);
    EXPECT_TRUE(menu->sound->mute());
    EXPECT_EQ(StaticData::bgVolume, 0);
    EXPECT_EQ(ReadFile(h.prefsPath())[StaticData::Key_Music_Volume], 0);

    Tap(Centre("soundSlider"));
    EXPECT_EQ(menu->soundSlider->value(), 0);
    EXPECT_EQ(EffectVolume(), 0);
    auto file = ReadFile(h.prefsPath());
    EXPECT_EQ(file[StaticData::Key_Sound_Volume], 0);
    EXPECT_EQ(file[StaticData::Key_Music_Volume], 0);  // the sound save rewrites both

    Tap(Centre("musicSlider"));
    EXPECT_EQ(menu->musicSlider->value(), 1);
    EXPECT_FALSE(menu->sound->mute());
    // The switch itself only shows 0 or 1; what the file holds for music turned back on is the
    // level 4.
    EXPECT_EQ(ReadFile(h.prefsPath())[StaticData::Key_Music_Volume], 4);
}

TEST_F(SettingsTest, ANewLaunchReadsThemBackBeforeAnythingIsHeard) {
    EnterMenu();
    OpenSettings();
    Tap(Centre("musicSlider"));
    Tap(Centre("soundSlider"));

    // A new launch: the store read again from its file, the levels back at their start.
    engine::PreferencesStore reread(h.prefsPath());
    engine::PreferencesStore::SetCurrent(&reread);
    StaticData::Reset();
    size_t from = Mixer().played().size();
    EnterMenu();
    auto* menu = Menu();
    EXPECT_EQ(menu->musicSlider->value(), 0);
    EXPECT_EQ(menu->soundSlider->value(), 0);
    EXPECT_EQ(StaticData::bgVolume, 0);
    EXPECT_EQ(StaticData::seVolume, 0);
    auto music = Starts("music_menu", from);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0], 0);  // started muted, never loud first
    EXPECT_TRUE(menu->sound->isPlaying());
    EXPECT_TRUE(menu->sound->loop());

    ASSERT_TRUE(h.Click("btnSetting"));
    auto clicks = Starts("button", from);
    // A muted click is still played and listed, only at volume 0.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], 0);
    // The store read again is local to this test, so the fixture's own becomes current before it
    // goes.
    engine::PreferencesStore::SetCurrent(&h.prefs());
}

TEST_F(SettingsTest, MusicStartsOnlyAfterTheStoredSettingIsApplied) {
    // Stored on: the loop starts audible, once.
    size_t from = Mixer().played().size();
    EnterMenu();
    auto music = Starts("music_menu", from);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_GT(music[0], 0);
}
