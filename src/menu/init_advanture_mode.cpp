/*
 * Chooses between preset adventure seats and the seat panel at scene start; with no app state
 * object, the panel is shown.
 */
#include "menu/init_advanture_mode.h"

#include "menu/mode_player_controller.h"
#include "shell/main_check.h"

namespace Scuffleton {

void InitAdvantureMode::SceneStart() {
    auto* panel = ModePlayerController::Instance;
    if (!panel) return;
    if (MainCheck::Instance && MainCheck::Instance->isAdvanture)
        panel->SetAdvantureMode();
    else
        panel->object().SetActive(true);
}

}  // namespace Scuffleton
