/*
 * Moves and grows an object by what the screen has beyond the reference layout. Each Apply adds
 * only the difference from what the last one added, so repeating it changes nothing and moves made
 * in between survive. Ancestors' anchors must be applied first, as their shift_ is read here.
 */
#include "platform/core/screen_anchor.h"

#include "platform/core/engine.h"

namespace engine {

void ScreenAnchor::Apply() {
    Object& o = object();
    const CanvasArea area = Engine::Get().canvasArea();
    const Vec2 reference{Engine::kReferenceWidth, Engine::kReferenceHeight};
    const Vec2 span = wholeScreen ? area.screenSize : area.safeSize;
    const Vec2 centre = wholeScreen ? area.screenCentre : Vec2{};
    const Vec2 extra = span - reference;
    Vec2 shift = centre + Vec2{edge.x * extra.x * 0.5f, edge.y * extra.y * 0.5f};
    Vec2 grow{stretchX ? extra.x : 0.0f, stretchY ? extra.y : 0.0f};

    Vec2 above{};
    for (Object* p = o.parent(); p; p = p->parent())
        if (auto* a = p->Get<ScreenAnchor>()) above += a->shift_;
    // With 200 extra height, edge.y 1 shifts by 100; under a parent already shifted 100, local is
    // 0.
    Vec2 local = shift - above;
    o.SetAnchored(o.anchoredPosition() + local - applied_);
    o.size += grow - grown_;
    applied_ = local;
    grown_ = grow;
    shift_ = shift;
}

ScreenAnchor* AnchorToEdge(Object* o, Vec2 edge) {
    auto* a = o->Add<ScreenAnchor>();
    a->edge = edge;
    a->Apply();
    return a;
}

ScreenAnchor* StretchOverScreen(Object* o, bool x, bool y, Vec2 edge) {
    auto* a = o->Add<ScreenAnchor>();
    a->stretchX = x;
    a->stretchY = y;
    a->edge = edge;
    a->wholeScreen = true;
    a->Apply();
    return a;
}

}  // namespace engine
