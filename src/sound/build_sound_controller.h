#pragma once
#include "platform/core/object.h"

namespace Scuffleton {

// Makes the sound controller's object, once per run: it survives scene loads and holds two
// parents ("Sfx" and "Bgm") with one audio source per clip, each named after its clip. Call
// it before the first scene loads; later calls return the same object. The controller is
// created (and `SoundController::instance` set) before this returns.
engine::Object* BuildSoundController();

}  // namespace Scuffleton
