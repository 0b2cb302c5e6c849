#pragma once
#include <functional>

#include "platform/core/object.h"

namespace engine {

// A template: a builder that makes one instance (with its children and components) under a
// parent and returns its root.
using Template = std::function<Object*(Object* parent)>;

// Makes instances of templates. The instance is placed at `position` (anchored, in the
// parent's units) and its created callbacks have run when Spawn returns, as with an object
// the scene placed.
class ObjectPool {
  public:
    static Object* Spawn(const Template& templ, Object* parent, Vec3 position);
};

}  // namespace engine
