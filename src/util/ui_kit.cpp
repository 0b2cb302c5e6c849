/*
 * Builds the game's interface pieces by layering small functions. Node places a bare object, Box
 * adds an Image to one, and buttons, covers and panels start from those two. Nothing is kept
 * between calls. Callers get back the object or component they are likely to go on changing, such
 * as a Label or a Slider.
 */
#include "util/ui_kit.h"

#include "platform/core/engine.h"
#include "platform/core/screen_anchor.h"

namespace Scuffleton::Kit {

using engine::Color;
using engine::Object;
using engine::Vec2;

Object* Node(Object* parent, const std::string& name, Vec2 at, Vec2 size) {
    Object* o = Object::Create(name, parent);
    o->SetAnchored(at);
    o->size = size;
    return o;
}

Object* Box(Object* parent, const std::string& name, Vec2 at, Vec2 size, Color color,
            float radius) {
    Object* o = Node(parent, name, at, size);
    auto* img = o->Add<engine::Image>();
    img->color = color;
    img->cornerRadius = radius;
    return o;
}

engine::Label* Text(Object* parent, const std::string& name, const std::string& text, Vec2 at,
                    float fontSize, Color color, Vec2 size) {
    Object* o = Node(parent, name, at, {size.x, size.y > 0 ? size.y : fontSize * 1.3f});
    auto* l = o->Add<engine::Label>();
    l->text = text;
    l->fontSize = fontSize;
    l->color = color;
    l->shadow = {0, 0, 0, 90};
    return l;
}

engine::Button* MakeButton(Object* parent, const std::string& name, const std::string& text,
                           Vec2 at, Vec2 size, Color color, float fontSize) {
    // The corners follow the height, so a button 100 high gets a radius of 30.
    Object* o = Box(parent, name, at, size, color, size.y * 0.3f);
    auto* b = o->Add<engine::Button>();
    Text(o, "Text", text, {0, 0}, fontSize, Palette::kText, {size.x * 0.9f, size.y});
    return b;
}

Object* Cover(Object* parent, const std::string& name, Color color) {
    Object* o = Box(parent, name, {0, 0}, {1080, 1920}, color, 0);
    engine::StretchOverScreen(o, true, true);
    o->Get<engine::Image>()->blocksPointer = true;
    return o;
}

Object* Panel(Object* parent, const std::string& name, Vec2 size, Object** root,
              const std::string& title) {
    Object* r = Node(parent, name, {0, 0}, {4000, 4000});
    Cover(r, "Cover");
    // Frame is 16 larger than the box each way at the same position, which leaves an edge 8 wide
    // all round.
    Box(r, "Frame", {0, 0}, {size.x + 16, size.y + 16}, Palette::kPanelEdge, 48);
    Object* box = Box(r, "Box", {0, 0}, size, Palette::kPanel, 42);
    box->Get<engine::Image>()->blocksPointer = true;
    // The title sits 90 below the box's top edge: a height of 1000 puts it at y = 410.
    if (!title.empty())
        Text(box, "Title", title, {0, size.y * 0.5f - 90}, 84, Palette::kAccent, {size.x - 80, 0});
    if (root) *root = r;
    return box;
}

engine::Slider* Switch(Object* parent, const std::string& name, const std::string& caption,
                       Vec2 at) {
    Text(parent, name + "Caption", caption, {at.x - 180, at.y}, 56, Palette::kText, {360, 0});
    Object* o = Node(parent, name, {at.x + 170, at.y}, {200, 90});
    auto* s = o->Add<engine::Slider>();
    // Whole numbers between 0 and 1 leave the slider just two values, off and on.
    s->wholeNumbers = true;
    s->minValue = 0;
    s->maxValue = 1;
    return s;
}

}  // namespace Scuffleton::Kit
