#pragma once
#include "platform/core/object.h"

namespace Scuffleton {

// Told when a spawned object of type T is ready.
template <class T>
class ISpawn {
  public:
    virtual ~ISpawn() = default;
    virtual void OnSpawnDone(T& objSpawn) = 0;
};

// A component that reacts to its own spawn: derived components override SpawnDone.
class SpawnObject : public engine::Component, public ISpawn<SpawnObject> {
  public:
    void OnSpawnDone(SpawnObject& /*objSpawn*/) override { SpawnDone(); }
    virtual void SpawnDone() {}
};

}  // namespace Scuffleton
