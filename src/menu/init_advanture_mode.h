#pragma once
#include "platform/core/object.h"

namespace Scuffleton {

// For a scene whose match controller does not choose the seats itself: in adventure mode the
// seats are set at once, otherwise the seat panel is shown.
class InitAdvantureMode : public engine::Component {
  public:
    void SceneStart() override;
};

}  // namespace Scuffleton
