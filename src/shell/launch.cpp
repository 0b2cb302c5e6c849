/*
 * Prepares the engine for a run and enters the main menu. SetUp goes from systems to preferences,
 * then to the lasting objects and last to the scene names, so that by the time Launch loads
 * "MainMenu" the name is registered and what the scenes share exists.
 */
#include "shell/launch.h"

#include "ads/fallback_ad_controller.h"
#include "ads/google_ads_controller.h"
#include "menu/main_menu_scene.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/preferences_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"
#include "shell/game_config.h"
#include "shell/scene_list.h"
#include "shell/static_data.h"
#include "sound/build_sound_controller.h"
#include "sound/sound_controller.h"
#include "util/tween_control.h"

namespace Scuffleton {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene("MainMenu", BuildMainMenu);
    // Names and builders come from one list, so a mini-game added there is registered without a
    // change here.
    for (const MiniGameScene& g : MiniGameScenes()) engine.RegisterScene(g.scene, g.build);
}

void Launch(engine::Engine& engine) {
    SetUp(engine);
    engine.LoadScene("MainMenu");
}

void SetUp(engine::Engine& engine) {
    // Joystick::Created signs up only if this system already exists, so it has to be made before a
    // scene builds a joystick.
    engine::UiSystem::Ensure();
    engine::PhysicsSystem::Ensure();
    engine::TweenSystem::Ensure();
    engine::AudioSystem::Ensure();

    auto& prefs = engine::PreferencesStore::Current();
    prefs.SetRange(StaticData::Key_Music_Volume, 0, StaticData::const_volumeMax);
    prefs.SetRange(StaticData::Key_Sound_Volume, 0, StaticData::const_volumeMax);
    prefs.SetRange("level", 0, 1000000);
    StaticData::Reset();

    // The objects that outlive every scene load, made before the first scene starts.
    BuildSoundController();
    TweenControl::GetInstance();
    engine::Object* config = engine::Object::Create("GameConfig");
    // The speed is published by the component's SceneStart, not by adding it; until then
    // SpeedMovePlayer works it out from the screen.
    config->Add<GameConfig>();
    config->KeepAcrossScenes();
    engine::Object* ads = engine::Object::Create("Ads");
    // Both ad controllers sit on one object, so a single KeepAcrossScenes covers the two.
    ads->Add<GoogleAdsController>();
    ads->Add<FallbackAdController>();
    ads->KeepAcrossScenes();
    engine.FlushCreated();

    RegisterScenes(engine);
}

}  // namespace Scuffleton
