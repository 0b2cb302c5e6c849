/*
 * Finds audio sources by clip name in two lists, gathered once from the children of the effect and
 * music parents, and plays, stops or scales them. Levels run from 0 to 4 and are multiplied by
 * 0.25 to give a volume. The mute toggles write the new level to StaticData, apply it to the
 * sources and then store both levels. Effect sources owned by a scene are kept in a separate list
 * with their own volume factor.
 */
#include "sound/sound_controller.h"

#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "shell/static_data.h"

namespace Scuffleton {

using engine::AudioSource;

void SoundController::Created() {
    instance = this;
    object().KeepAcrossScenes();
    // Both parents must be set by now: BuildSoundController assigns them after adding the
    // component and before FlushCreated. An unset parent leaves its list empty.
    Collect(parentSfx, listSfx);
    Collect(parentBgm, listBgm);
}

void SoundController::Collect(const engine::Ref<>& parent,
                              std::vector<engine::Ref<AudioSource>>& list) {
    if (!parent) return;
    for (auto& child : parent->children())
        // A child without a source would only be a hole in the list.
        if (auto* src = child->Get<AudioSource>()) list.emplace_back(src);
}

// Returns the first live source whose object has this name, or null, which the callers treat as
// nothing to play or stop.
AudioSource* SoundController::First(const std::vector<engine::Ref<AudioSource>>& list,
                                    const std::string& name) {
    for (auto& ref : list)
        if (AudioSource* src = ref.get(); src && src->object().name == name) return src;
    return nullptr;
}

void SoundController::PlaySfx(const std::string& nameSfx, bool isLoop) {
    if (AudioSource* src = First(listSfx, nameSfx)) {
        // There is one source per clip, so a second request for the same name restarts it instead
        // of overlapping.
        src->Stop();
        src->SetLoop(isLoop);
        src->Play();
    }
}

void SoundController::StopSfx(const std::string& nameSfx) {
    if (AudioSource* src = First(listSfx, nameSfx)) src->Stop();
}

void SoundController::PlayBgm(const std::string& nameBgm, bool isLoop) {
    engine::Engine::Get().Log("play bgm = " + nameBgm);
    // The old track stops before the lookup, so an unknown name ends the music without starting
    // another.
    if (AudioSource* cur = currentAudioBgm.get()) cur->Stop();
    if (AudioSource* src = First(listBgm, nameBgm)) {
        src->Play();
        currentAudioBgm = src;
        src->SetLoop(isLoop);
    }
}

void SoundController::StopBgm() {
    if (!listBgm.empty())
        if (AudioSource* first = listBgm.front().get()) first->Stop();
    // With one music source per scene the first is rarely the one playing: stop that too.
    if (AudioSource* cur = currentAudioBgm.get()) cur->Stop();
}

void SoundController::SetVolumeSfx(float vol) {
    // The flag comes from the level, with 0 or less counting as muted. The level itself is not
    // written to StaticData here, although AddSceneSfx reads it there, so the caller sets it
    // first, as OnClickMuteSfx does.
    isMuteSfx = vol <= 0;
    for (auto& ref : listSfx)
        if (AudioSource* src = ref.get()) src->SetVolume(vol * StaticData::kVolumePerLevel);
    // A scene source added at 0.5 gets 0.5 x 4 x 0.25 = 0.5 at full level.
    for (auto& s : sceneSfx_)
        if (AudioSource* src = s.src.get())
            src->SetVolume(s.volume * vol * StaticData::kVolumePerLevel);
}

void SoundController::AddSceneSfx(AudioSource* src, float volume) {
    if (!src) return;
    // Sources of scenes already left are gone.
    std::erase_if(sceneSfx_, [src](const SceneSfx& s) { return !s.src || s.src.get() == src; });
    // An earlier entry for this source has just been erased, so adding it again replaces its
    // factor.
    sceneSfx_.push_back({src, volume});
    src->SetVolume(volume * StaticData::seVolume * StaticData::kVolumePerLevel);
}

void SoundController::SetVolumeBgm(float vol) {
    isMuteBgm = vol <= 0;
    for (auto& ref : listBgm)
        if (AudioSource* src = ref.get()) src->SetVolume(vol * StaticData::kVolumePerLevel);
}

// The toggles flip the flag through the level: SetVolumeSfx and SetVolumeBgm set it from that.
void SoundController::OnClickMuteSfx() {
    // Unmuting goes back to the full level 4, whatever the level was before muting.
    StaticData::seVolume = isMuteSfx ? StaticData::const_volumeMax : 0.0f;
    SetVolumeSfx(StaticData::seVolume);
    SaveVolumeSetting();
}

void SoundController::OnClickMuteBgm() {
    StaticData::bgVolume = isMuteBgm ? StaticData::const_volumeMax : 0.0f;
    SetVolumeBgm(StaticData::bgVolume);
    SaveVolumeSetting();
}

// Writes both levels even when one changed, so StaticData must be current for the other one too.
void SoundController::SaveVolumeSetting() {
    auto& prefs = engine::PreferencesStore::Current();
    prefs.SetFloat(StaticData::Key_Sound_Volume, StaticData::seVolume);
    prefs.SetFloat(StaticData::Key_Music_Volume, StaticData::bgVolume);
    prefs.Save();
}

}  // namespace Scuffleton
