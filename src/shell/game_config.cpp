/*
 * Works out the characters' speed when the component is created and copies it to statics at scene
 * start. SpeedMovePlayer reads that copy and needs no live object.
 */
#include "shell/game_config.h"

#include "platform/core/engine.h"

#ifndef SCUFFLETON_ADMOB_APP_ID
#error "SCUFFLETON_ADMOB_APP_ID is a build setting (cmake/ads.cmake)"
#endif

namespace Scuffleton {

namespace {
// A reference height of 1920 gives a speed of 192.
float SpeedFromScreen() {
    return engine::Engine::Get().referenceHeight() / 10.0f;
}
}  // namespace

GameConfig::GameConfig() : AdmobId(BuildAdmobId()) {}

const std::string& GameConfig::BuildAdmobId() {
    static const std::string id = SCUFFLETON_ADMOB_APP_ID;
    return id;
}

float GameConfig::SpeedMovePlayer() {
    return published_ ? publishedSpeed_ : SpeedFromScreen();
}

void GameConfig::Reset() {
    Instance = nullptr;
    published_ = false;
    publishedSpeed_ = 0;
}

void GameConfig::Created() {
    speedMovePlayer = SpeedFromScreen();
}

void GameConfig::SceneStart() {
    Instance = this;
    published_ = true;
    // Changes made to speedMovePlayer before this point are published; later ones don't reach
    // SpeedMovePlayer unless SceneStart runs again.
    publishedSpeed_ = speedMovePlayer;
}

}  // namespace Scuffleton
