#pragma once
#include "platform/core/engine.h"
#include "platform/core/paint_list.h"
#include "platform/core/painter.h"

namespace engine {

// Background of the screen behind every scene.
constexpr Color kClearColor{24, 28, 40, 255};

// Keeps what its object and subtree draw in Draw as one picture (Painter::DrawKept), redrawn
// by the painter only when some call of it changes (a card moves, a label's text changes, the
// window is resized ...); what changes every frame is drawn in DrawMoving, over the picture.
// For a subtree whose still parts cost many shapes, such as a grid of cards with animated
// pictures on them. Everything its subtree draws in DrawMoving lands over everything it draws
// in Draw, so the subtree's parts must not overlap where that order matters.
class KeptDrawing : public Component {
  private:
    friend void DrawScene(const Engine& engine, Painter& painter);
    KeptPicture kept_;
    PaintList still_;
};

// Draws every active object in draw order (parents before children, siblings in order), the
// survivors of scene loads last so that overlays such as adverts stay on top.
void DrawScene(const Engine& engine, Painter& painter);

}  // namespace engine
