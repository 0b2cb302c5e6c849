#pragma once
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"

namespace Scuffleton {

// Plays every sound effect of the game by clip name, applies the effect and music levels
// (0 to 4) to its sources and stores them. Lives for the whole run.
class SoundController : public engine::Component {
  public:
    static inline engine::Ref<SoundController> instance;

    engine::Ref<> parentSfx;
    engine::Ref<> parentBgm;
    std::vector<engine::Ref<engine::AudioSource>> listSfx;
    std::vector<engine::Ref<engine::AudioSource>> listBgm;
    engine::Ref<engine::AudioSource> currentAudioBgm;
    bool isMuteSfx = false;
    bool isMuteBgm = false;

    void PlaySfx(const std::string& nameSfx, bool isLoop);
    void StopSfx(const std::string& nameSfx);
    void PlayBgm(const std::string& nameBgm, bool isLoop);
    void StopBgm();
    void SetVolumeSfx(float vol);
    void SetVolumeBgm(float vol);
    void OnClickMuteSfx();
    void OnClickMuteBgm();
    void SaveVolumeSetting();
    // A scene's own effect source (an enemy's voice) follows the effect setting too: it plays
    // at `volume` times the effect level, so with effects off it is silent. Goes with its scene.
    void AddSceneSfx(engine::AudioSource* src, float volume);

    void Created() override;

  private:
    struct SceneSfx {
        engine::Ref<engine::AudioSource> src;
        float volume = 1;
    };
    std::vector<SceneSfx> sceneSfx_;
    static engine::AudioSource* First(const std::vector<engine::Ref<engine::AudioSource>>& list,
                                      const std::string& name);
    static void Collect(const engine::Ref<>& parent,
                        std::vector<engine::Ref<engine::AudioSource>>& list);
};

}  // namespace Scuffleton
