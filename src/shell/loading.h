#pragma once
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace Scuffleton {

// The loading bar shown at every launch over the first mini-game's scene.
class Loading : public engine::Component {
  public:
    static constexpr float kSeconds = 6.0f;

    float currentTime = 0;
    engine::Ref<engine::Image> loaddingProcess;
    engine::Ref<engine::Label> txtLoadding;

    void LoaddingSceneLobby();
    void OpenMain();
    void Frame() override;
};

}  // namespace Scuffleton
