#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/painter.h"

namespace engine {

// Where and how an image asks its sprite to draw itself, in world pixels.
struct SpriteRect {
    Vec2 center;
    Vec2 size;
    float degrees = 0;
    Color tint;
    float time = 0;  // app time, for sprites that move
};

// A picture drawn by code (there are no image files). Shared and immutable, so assigning a
// sprite from one image to another is cheap.
struct Sprite {
    using Draw = std::function<void(Painter&, const SpriteRect&)>;
    std::string name;
    Draw draw;
    // What moves with the time, drawn over `draw` (which then never reads the time), so that a
    // still picture it is part of can be kept (KeptDrawing). Empty when nothing moves.
    Draw moving;
};
using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef MakeSprite(std::string name, Sprite::Draw still, Sprite::Draw moving = {}) {
    return std::make_shared<Sprite>(Sprite{std::move(name), std::move(still), std::move(moving)});
}

}  // namespace engine
