#pragma once
#include "platform/core/engine.h"
#include "platform/core/painter.h"

namespace engine {

// Background of the screen behind every scene.
constexpr Color kClearColor{24, 28, 40, 255};

// Draws every active object in draw order (parents before children, siblings in order), the
// survivors of scene loads last so that overlays such as adverts stay on top.
void DrawScene(const Engine& engine, Painter& painter);

}  // namespace engine
