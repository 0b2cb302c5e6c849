#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace Scuffleton {

// One seat button: each click shows the next of its three labels.
class SetModePlayer : public engine::Component {
  public:
    std::vector<std::string> lstStringMode;
    engine::Ref<engine::Button> btnChoose;
    engine::Ref<engine::Label> txtBtn;
    std::int32_t countClick = 0;

    void OnClickBtnChooseMode();
    // The label before the current one (a seat's left key): as two clicks would.
    void OnStepBackMode();

    void SceneStart() override;
};

}  // namespace Scuffleton
