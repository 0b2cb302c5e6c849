#include "games/game8/enemys_controller.h"

#include "platform/audio/audio_source.h"
#include "sound/sound_controller.h"

namespace Scuffleton::Game8 {

void EnemysController::SceneStart() {
    isPosOK = true;
    anim = object().GetInChildren<engine::Armature>();
    // The voice's own volume, placed in the scene, is scaled by the sound setting.
    if (auto* voice = object().Get<engine::AudioSource>())
        if (auto* sound = SoundController::instance.get()) sound->AddSceneSfx(voice, voice->volume());
}

void EnemysController::ContactBegin(const engine::Contact& c) {
    if (c.other && (c.other->tag == "gameZone" || c.other->name == "enemy")) isPosOK = false;
}

void EnemysController::PlayAnim(const char* name, int times) {
    if (auto* a = anim.get()) a->Play(name, times);
}

void EnemysController::SetGrowUp() {
    PlayAnim(GROWUP, 1);
    // The enemy's own voice: the rumble of it digging out.
    if (auto* voice = object().Get<engine::AudioSource>()) voice->Play();
}

void EnemysController::SetIdle() {
    PlayAnim(IDLE, -1);
}
void EnemysController::SetAttack() {
    PlayAnim(ATTACK, 1);
}
void EnemysController::SetDive() {
    PlayAnim(DIVE, 1);
}

}  // namespace Scuffleton::Game8
