/*
 * Draws the menu's icons as vector shapes and builds the small controls that use them. IconSprite
 * wraps DrawIcon in a sprite, IconButton puts that sprite on a round box, and CloseButton places
 * one at a panel's corner. SwitchStateLabel pairs a label with a SwitchState component, which
 * rereads its slider each frame, so the label needs no listener.
 */
#include "menu/menu_widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/image.h"
#include "util/ui_kit.h"

namespace Scuffleton::MenuWidgets {

using engine::Color;
using engine::Painter;
using engine::SpriteRect;
using engine::Vec2;
using Kit::Tinted;

namespace {

void DrawIcon(Icon icon, Painter& p, const SpriteRect& r) {
    float s = std::min(r.size.x, r.size.y) * 0.5f;
    if (s < 1) return;
    Vec2 c = r.center;
    // Maps icon coordinates, about -1 to 1 from the centre, onto the rotated rectangle. A 110
    // button at scale 1 has a 57.2 glyph, so s is 28.6 and the cross strokes are 0.26 * s = 7.4
    // wide.
    auto at = [&](float x, float y) { return c + Vec2::Rotate({x * s, y * s}, r.degrees); };
    Color white = Tinted({255, 255, 255, 255}, r.tint);
    Color dark = Tinted({40, 44, 66, 255}, r.tint);
    switch (icon) {
        case Icon::Close:
            p.Line(at(-0.62f, -0.62f), at(0.62f, 0.62f), s * 0.26f, white);
            p.Line(at(-0.62f, 0.62f), at(0.62f, -0.62f), s * 0.26f, white);
            break;
        case Icon::Gear:
            // Teeth sit 45 degrees apart and span 0.54 to 0.9 of s from the centre, each turned to
            // point outwards.
            for (int i = 0; i < 8; ++i)
                p.Rect(c + Vec2::Rotate({s * 0.72f, 0}, i * 45.0f + r.degrees),
                       {s * 0.36f, s * 0.32f}, i * 45.0f + r.degrees, white, s * 0.06f);
            p.Ring(c, s * 0.5f, s * 0.34f, white);
            break;
        case Icon::Video:
            p.Rect(at(-0.18f, 0), {s * 1.2f, s * 0.9f}, r.degrees, white, s * 0.18f);
            p.Polygon({at(0.35f, 0), at(0.95f, 0.45f), at(0.95f, -0.45f)}, white);
            p.Polygon({at(-0.38f, 0.24f), at(-0.38f, -0.24f), at(0.02f, 0)}, dark);
            break;
        case Icon::Ads:
            p.Rect(c, {s * 1.9f, s * 1.3f}, r.degrees, white, s * 0.25f);
            p.Text("AD", c, s * 0.95f, dark);
            break;
        case Icon::Back:
            p.Line(at(-0.3f, 0), at(0.75f, 0), s * 0.3f, white);
            p.Polygon({at(-0.8f, 0), at(-0.15f, 0.6f), at(-0.15f, -0.6f)}, white);
            break;
        case Icon::Home:
            p.Polygon({at(0, 0.85f), at(-0.9f, 0.05f), at(0.9f, 0.05f)}, white);
            p.Rect(at(0, -0.4f), {s * 1.2f, s * 0.95f}, r.degrees, white, s * 0.08f);
            p.Rect(at(0, -0.58f), {s * 0.36f, s * 0.6f}, r.degrees, dark, s * 0.06f);
            break;
    }
}

}  // namespace

engine::SpriteRef IconSprite(Icon icon) {
    return engine::MakeSprite("icon",
                              [icon](Painter& p, const SpriteRect& r) { DrawIcon(icon, p, r); });
}

engine::Button* IconButton(engine::Object* parent, const std::string& name, Icon icon,
                           engine::Vec2 at, float diameter, engine::Color color) {
    // A corner radius of half the side makes the box a circle.
    engine::Object* o = Kit::Box(parent, name, at, {diameter, diameter}, color, diameter * 0.5f);
    auto* b = o->Add<engine::Button>();
    engine::Object* glyph = Kit::Node(o, "Icon", {0, 0}, {diameter * 0.52f, diameter * 0.52f});
    glyph->Add<engine::Image>()->sprite = IconSprite(icon);
    return b;
}

engine::Button* CloseButton(engine::Object* box, const std::string& name) {
    // Measured from the box's centre: an 880 x 1180 panel gives (416, 566), so the 110-wide button
    // overhangs both edges by 31.
    Vec2 corner = box->size * 0.5f - Vec2{24, 24};
    return IconButton(box, name, Icon::Close, corner, 110, Kit::Palette::kRed);
}

void SwitchState::Frame() {
    auto* label = object().Get<engine::Label>();
    auto* s = slider.get();
    if (!label || !s) return;
    // Any value other than 0 counts as on.
    bool on = s->value() != 0;
    label->text = on ? "ON" : "OFF";
    label->color = on ? Kit::Palette::kGo : Kit::Palette::kTextDim;
}

engine::Label* SwitchStateLabel(engine::Object* parent, engine::Slider* slider) {
    engine::Object& o = slider->object();
    // Centred 70 past the slider's right edge. The position is relative to the slider's own
    // parent, so the same object must be passed as parent; the empty text is filled in by
    // SwitchState::Frame.
    Vec2 at = o.anchoredPosition() + Vec2{o.size.x * 0.5f + 70, 0};
    engine::Label* label =
        Kit::Text(parent, o.name + "State", "", at, 40, Kit::Palette::kTextDim, {110, 0});
    label->object().Add<SwitchState>()->slider = slider;
    return label;
}

}  // namespace Scuffleton::MenuWidgets
