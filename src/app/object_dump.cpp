/*
 * Turns live engine objects into output, either one object as a JSON record for the event log or
 * the whole tree as indented text for script writers. Both forms only read the objects and share
 * the helpers for rounding and for finding a button's text. Parts are looked up on each object as
 * it is visited, so a key or marker appears only where that part exists.
 */
#include "app/object_dump.h"

#include <cmath>
#include <iomanip>
#include <ostream>

#include "platform/anim/armature.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"

namespace Scuffleton {

using engine::Object;

double RoundForLog(double v) {
    if (!std::isfinite(v)) return 0;  // JSON has no NaN; a 0 keeps the line parseable
    // Scales, rounds and scales back: 0.123456 becomes 1234.56, then 1235, then 0.1235.
    double r = std::round(v * 1e4) / 1e4;
    // A tiny negative such as -0.00001 rounds to -0.0, which compares equal to 0, so the plain 0.0
    // is returned instead.
    return r == 0 ? 0.0 : r;
}

namespace {

nlohmann::json Pair(engine::Vec2 v) {
    // Two numbers in braces make a JSON array, so a point is logged as [x, y].
    return {RoundForLog(v.x), RoundForLog(v.y)};
}

// The object's own label, or for a button the first label among its children.
const engine::Label* TextOf(const Object& o) {
    if (auto* l = o.Get<engine::Label>()) return l;
    if (o.Get<engine::Button>()) return o.GetInDescendants<engine::Label>();
    return nullptr;
}

// Counts the parents above the object: 0 for a root and 2 for its grandchild, which ListObjects
// indents by four spaces.
int Depth(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

nlohmann::json DumpObject(const Object& o) {
    nlohmann::json d;
    d["name"] = o.name;
    d["active"] = o.activeInHierarchy();
    if (auto* l = TextOf(o)) d["text"] = l->text;
    d["position"] = Pair(o.position().xy());
    d["anchored"] = Pair(o.anchoredPosition());
    d["scale"] = {RoundForLog(o.localScale().x), RoundForLog(o.localScale().y),
                  RoundForLog(o.localScale().z)};
    if (auto* i = o.Get<engine::Image>()) d["fill"] = RoundForLog(i->fillAmount());
    if (auto* b = o.Get<engine::Button>()) d["interactable"] = b->interactable;
    if (auto* s = o.Get<engine::Slider>()) d["value"] = RoundForLog(s->value());
    // Searched for beyond the object itself, so dumping a parent can report the animation of a
    // child.
    if (auto* a = o.GetInChildren<engine::Armature>()) d["animation"] = a->animation();
    if (auto* src = o.Get<engine::AudioSource>()) d["volume"] = RoundForLog(src->EffectiveVolume());
    return d;
}

void ListObjects(const engine::Engine& engine, std::ostream& out) {
    out << "objects of scene \"" << engine.sceneName()
        << "\" and the survivors (world centre in pixels, origin bottom-left):\n";
    // The false after the callback makes the walk include inactive objects, which is why they can
    // be marked below.
    engine.ForEachObject(
        [&](Object& o) {
            out << std::string(static_cast<size_t>(Depth(o)) * 2, ' ') << o.name;
            engine::Vec2 c = o.position().xy();
            out << "  (" << RoundForLog(c.x) << ", " << RoundForLog(c.y) << ")";
            if (auto* b = o.Get<engine::Button>())
                out << (b->interactable ? "  [click]" : "  [click, not interactable]");
            if (auto* s = o.Get<engine::Slider>()) out << "  [slider " << s->value() << "]";
            if (auto* j = o.Get<engine::Joystick>()) out << "  [joystick seat " << j->seat << "]";
            if (o.Get<engine::ScrollView>()) out << "  [scroll]";
            if (auto* i = o.Get<engine::Image>(); i && i->blocksPointer) out << "  [cover]";
            if (auto* l = TextOf(o)) out << "  \"" << l->text << "\"";
            if (!o.activeInHierarchy()) out << "  (inactive)";
            out << "\n";
        },
        false);
}

}  // namespace Scuffleton
