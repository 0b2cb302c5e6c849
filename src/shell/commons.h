#pragma once
#include "platform/core/object.h"

namespace Scuffleton {

// A marker component for scene objects; it does nothing at scene start or per frame.
class Commons : public engine::Component {
  public:
    void SceneStart() override {}
    void Frame() override {}
};

}  // namespace Scuffleton
