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
    std::string name;
    std::function<void(Painter&, const SpriteRect&)> draw;
};
using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef MakeSprite(std::string name, std::function<void(Painter&, const SpriteRect&)> f) {
    return std::make_shared<Sprite>(Sprite{std::move(name), std::move(f)});
}

}  // namespace engine
