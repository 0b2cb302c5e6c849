/*
 * Walks the object tree from the engine's roots and gives each enabled component its Draw, then
 * its DrawMoving. An enabled KeptDrawing takes its whole subtree out of that walk: the Draw calls
 * are recorded into its list, the painter shows the list as one picture, and the DrawMoving calls
 * follow on the painter itself.
 */
#include "platform/core/render.h"

namespace engine {

namespace {

// Each enabled component's Draw, or its DrawMoving.
void DrawComponents(Object& o, Painter& painter, bool moving) {
    for (auto& c : o.components())
        if (c->enabled()) moving ? c->DrawMoving(painter) : c->Draw(painter);
}

// Doesn't look for a KeptDrawing further down: a nested one becomes part of the outer picture.
void DrawTree(Object& o, Painter& painter, bool moving) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    DrawComponents(o, painter, moving);
    for (auto& c : o.children()) DrawTree(*c, painter, moving);
}

KeptDrawing* KeptHere(const Object& o) {
    for (auto& c : o.components())
        if (auto* k = dynamic_cast<KeptDrawing*>(c.get()); k && k->enabled()) return k;
    return nullptr;
}

}  // namespace

void DrawScene(const Engine& engine, Painter& painter) {
    auto walk = [&](auto& self, Object& o) -> void {
        if (!o.activeInHierarchy() || o.destroyed()) return;
        if (KeptDrawing* kept = KeptHere(o)) {
            kept->still_.Clear();
            kept->still_.SetMeasure(&painter);
            DrawTree(o, kept->still_, false);
            painter.DrawKept(kept->kept_, kept->still_);
            DrawTree(o, painter, true);
            return;
        }
        for (auto& c : o.components()) {
            if (!c->enabled()) continue;
            c->Draw(painter);
            c->DrawMoving(painter);
        }
        for (auto& c : o.children()) self(self, *c);
    };
    for (Object* r : engine.Roots()) walk(walk, *r);
}

}  // namespace engine
