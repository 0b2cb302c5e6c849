#include "platform/core/render.h"

namespace engine {

void DrawScene(const Engine& engine, Painter& painter) {
    engine.ForEachObject(
        [&](Object& o) {
            for (auto& c : o.components())
                if (c->enabled()) c->Draw(painter);
        },
        true);
}

}  // namespace engine
