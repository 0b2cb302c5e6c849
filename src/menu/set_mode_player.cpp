/*
 * Steps a seat button's label through its texts, forward on a click and backward through
 * onStepBack.
 */
#include "menu/set_mode_player.h"

namespace Scuffleton {

void SetModePlayer::SceneStart() {
    btnChoose = object().Get<engine::Button>();
    txtBtn = object().GetInDescendants<engine::Label>();
    if (auto* b = btnChoose.get()) {
        b->AddListener([this] { OnClickBtnChooseMode(); });
        b->onStepBack = [this] { OnStepBackMode(); };
    }
}

void SetModePlayer::OnStepBackMode() {
    OnClickBtnChooseMode();
    // In a cycle of three, two steps forward equal one back: from index 1 to 2, then 0.
    OnClickBtnChooseMode();
}

void SetModePlayer::OnClickBtnChooseMode() {
    countClick += 1;
    auto index = static_cast<size_t>(countClick % 3);
    if (auto* t = txtBtn.get(); t && index < lstStringMode.size()) t->text = lstStringMode[index];
}

}  // namespace Scuffleton
