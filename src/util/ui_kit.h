#pragma once
#include <string>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

// The game's look: one palette and a few builders, so every scene's panels, buttons and labels
// match. Positions and sizes are reference units (the canvas is 1920 high).
namespace Scuffleton::Kit {

namespace Palette {
constexpr engine::Color kBackground{28, 34, 52, 255};
constexpr engine::Color kPanel{44, 52, 82, 245};
constexpr engine::Color kPanelEdge{98, 112, 170, 255};
constexpr engine::Color kCover{10, 12, 22, 190};
constexpr engine::Color kText{245, 246, 250, 255};
constexpr engine::Color kTextDim{180, 188, 210, 255};
constexpr engine::Color kAccent{255, 196, 64, 255};
constexpr engine::Color kGo{88, 196, 112, 255};
constexpr engine::Color kBlue{72, 140, 230, 255};
constexpr engine::Color kRed{226, 84, 84, 255};
constexpr engine::Color kGrey{110, 118, 140, 255};
constexpr engine::Color kArena{58, 130, 92, 255};
constexpr engine::Color kArenaEdge{40, 92, 66, 255};
// The four seats, in seat order: red, blue, yellow, white. Chosen so each pair stays apart
// for players with protanopia, deuteranopia or tritanopia too (no red beside green); the seat
// markers' shapes tell them apart without colour at all.
constexpr engine::Color kSeat[4] = {
    {232, 72, 72, 255}, {64, 132, 236, 255}, {250, 200, 50, 255}, {235, 235, 240, 255}};
// Text or marks drawn on a seat's colour: dark on the light ones, white on the others.
constexpr engine::Color kInkOnLight{34, 36, 50, 255};
}  // namespace Palette

// A colour scaled towards black by `k` (0..1), alpha kept; and one with its alpha scaled.
constexpr engine::Color Darker(engine::Color c, float k) {
    return {static_cast<unsigned char>(c.r * k), static_cast<unsigned char>(c.g * k),
            static_cast<unsigned char>(c.b * k), c.a};
}
constexpr engine::Color Faded(engine::Color c, float a) {
    return c.WithAlpha(static_cast<unsigned char>(c.a * a));
}
// A colour multiplied by a tint, channel by channel (how a sprite's image tint applies).
constexpr engine::Color Tinted(engine::Color c, engine::Color tint) {
    auto mul = [](unsigned char a, unsigned char b) {
        return static_cast<unsigned char>(a * b / 255);
    };
    return {mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), mul(c.a, tint.a)};
}

// White, or dark ink where `c` is so light that white would not read on it.
constexpr engine::Color ReadableOn(engine::Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 200 ? Palette::kInkOnLight
                                                            : engine::Color{255, 255, 255, 255};
}

// An empty object with a screen rectangle.
engine::Object* Node(engine::Object* parent, const std::string& name, engine::Vec2 at,
                     engine::Vec2 size = {});
// A coloured rectangle with rounded corners.
engine::Object* Box(engine::Object* parent, const std::string& name, engine::Vec2 at,
                    engine::Vec2 size, engine::Color color, float radius = 24);
// A label; `size` bounds it (the text shrinks to fit the width).
engine::Label* Text(engine::Object* parent, const std::string& name, const std::string& text,
                    engine::Vec2 at, float fontSize, engine::Color color = Palette::kText,
                    engine::Vec2 size = {900, 0});
// A button with a rounded face and a label child named "Text".
engine::Button* MakeButton(engine::Object* parent, const std::string& name, const std::string& text,
                           engine::Vec2 at, engine::Vec2 size, engine::Color color = Palette::kBlue,
                           float fontSize = 56);
// A full-screen cover that swallows presses (behind panels, and the match's input cover).
engine::Object* Cover(engine::Object* parent, const std::string& name,
                      engine::Color color = Palette::kCover);
// A panel: a cover, then a framed box in the middle; returns the box (children go there)
// and puts the panel root, which holds both, in `root`.
engine::Object* Panel(engine::Object* parent, const std::string& name, engine::Vec2 size,
                      engine::Object** root, const std::string& title = "");
// An on/off slider with a caption to its left.
engine::Slider* Switch(engine::Object* parent, const std::string& name, const std::string& caption,
                       engine::Vec2 at);

}  // namespace Scuffleton::Kit
