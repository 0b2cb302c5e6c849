/*
 * Places what the template built before flushing creation, so the callbacks that flush runs find
 * it in position.
 */
#include "platform/core/pool.h"

#include "platform/core/engine.h"

namespace engine {

Object* ObjectPool::Spawn(const Template& templ, Object* parent, Vec3 position) {
    Object* o = templ(parent);
    if (!o) return nullptr;
    o->SetLocalPosition(position);
    Engine::Get().FlushCreated();
    return o;
}

}  // namespace engine
