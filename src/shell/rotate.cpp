/*
 * Adds speed times frame time to a stored angle, so a 0.02 s frame turns the object by 2 degrees.
 */
#include "shell/rotate.h"

#include "platform/core/engine.h"

namespace Scuffleton {

void Rotate::SceneStart() {
    angle = object().localEuler();
}

void Rotate::Frame() {
    angle.y += kDegreesPerSecond * engine::Engine::Get().deltaTime();
    object().SetLocalEuler(angle);
}

}  // namespace Scuffleton
