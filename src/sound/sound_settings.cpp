/*
 * Translates between on/off sliders and the stored levels 0 and 4. Music is muted on the scene's
 * source and stored here, while effects go through SoundController's toggle.
 */
#include "sound/sound_settings.h"

#include "platform/prefs/preferences_store.h"
#include "shell/static_data.h"
#include "sound/sound_controller.h"

namespace Scuffleton {

namespace {
engine::PreferencesStore& Prefs() {
    return engine::PreferencesStore::Current();
}
// A missing slider counts as off.
bool On(const engine::Slider* s) {
    return s && s->value() != 0;
}
}  // namespace

void SoundSettings::GetStatusVolume(engine::Slider* musicSlider, engine::Slider* soundSlider) {
    // With nothing stored yet the level reads as 4, so both sliders show on.
    float music = Prefs().GetFloat(StaticData::Key_Music_Volume, StaticData::const_volumeMax);
    float sound = Prefs().GetFloat(StaticData::Key_Sound_Volume, StaticData::const_volumeMax);
    // A stored level other than 0 shows as on, so 2 gives 1.
    if (soundSlider) soundSlider->SetValueWithoutNotify(sound == 0 ? 0.0f : 1.0f);
    if (musicSlider) musicSlider->SetValueWithoutNotify(music == 0 ? 0.0f : 1.0f);
}

void SoundSettings::OnValueMusicChanged(const engine::Slider* musicSlider,
                                        engine::AudioSource* music) {
    bool on = On(musicSlider);
    if (music) music->SetMute(!on);
    float level = on ? StaticData::const_volumeMax : 0.0f;
    // SoundController stores both levels together, so without this a later effects change would
    // overwrite the new music level with the old one.
    StaticData::bgVolume = level;
    Prefs().SetFloat(StaticData::Key_Music_Volume, level);
    Prefs().Save();
}

void SoundSettings::OnValueSoundChanged(const engine::Slider* soundSlider) {
    auto* sfx = SoundController::instance.get();
    if (!sfx) return;
    // The toggle inverts the flag, so this sets the effects on when the slider is on.
    sfx->isMuteSfx = On(soundSlider);
    // With the slider on, the flag is true here, the toggle picks level 4, and SetVolumeSfx then
    // sets the flag to false.
    sfx->OnClickMuteSfx();
}

}  // namespace Scuffleton
