#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace Scuffleton {

// The seat panel of a mini-game scene: four seat buttons, each "PLAYER", "BOT" or "NONE",
// published as the seat list when Play is accepted.
class ModePlayerController : public engine::Component {
  public:
    static inline ModePlayerController* Instance = nullptr;

    std::function<void()> SetModeDone;
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnClose;
    std::vector<engine::Ref<engine::Button>> lstBtnModePlayer;
    std::vector<std::string> lstModePlayer;

    void OnClickBtnPlay();
    void OnClickClose();
    // Three or four seats read "NONE".
    bool CheckMode() const;
    void SetAdvantureMode();

    void Created() override;
    void SceneStart() override;
    void Destroyed() override;

    // Shows the seats last chosen in this run (none before the first Play).
    void RestoreLastSeats();

    // The label of a seat button: its first text label.
    static engine::Label* SeatLabel(const engine::Ref<engine::Button>& seat);
};

}  // namespace Scuffleton
