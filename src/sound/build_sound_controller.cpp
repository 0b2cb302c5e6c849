#include "sound/build_sound_controller.h"

#include "platform/core/engine.h"
#include "shell/static_data.h"
#include "sound/clip_names.h"
#include "sound/sound_controller.h"

namespace Scuffleton {

using engine::AudioSource;
using engine::Object;

engine::Object* BuildSoundController() {
    if (SoundController* live = SoundController::instance.get()) return &live->object();

    Object* root = Object::Create("SoundController");
    // At once, not when the controller is created: a scene load before then would take it.
    root->KeepAcrossScenes();
    Object* sfx = Object::Create("Sfx", root);
    Object* bgm = Object::Create("Bgm", root);
    for (const char* name : kEffectClipNames) {
        auto* src = Object::Create(name, sfx)->Add<AudioSource>(name, /*music=*/false);
        src->SetVolume(StaticData::seVolume * StaticData::kVolumePerLevel);
    }
    for (const char* name : kMusicClipNames) {
        auto* src = Object::Create(name, bgm)->Add<AudioSource>(name, /*music=*/true);
        src->SetVolume(StaticData::bgVolume * StaticData::kVolumePerLevel);
    }
    auto* controller = root->Add<SoundController>();
    controller->parentSfx = sfx;
    controller->parentBgm = bgm;
    // The first scene's start-up code already asks for the controller.
    engine::Engine::Get().FlushCreated();
    return root;
}

}  // namespace Scuffleton
