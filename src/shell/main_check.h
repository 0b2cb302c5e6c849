#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace Scuffleton {

// The app state that outlives every scene load: mode flags handed between the menu and the
// match scenes, the counters that pace full-screen adverts and the flags of the launch pass.
class MainCheck : public engine::Component {
  public:
    static inline MainCheck* Instance = nullptr;

    bool isAdvanture = false;
    bool isWin = false;
    bool isRePlay = false;
    bool isContinue = false;
    std::int32_t countShowbanner = 0;
    std::int32_t countTurnPlay = 0;
    std::int32_t countQuit = 0;
    std::int32_t countWinLose = 0;
    bool isPlayingLobby = false;
    bool isFisrtTime = false;
    // The seats last chosen on a seat panel in this run, so a replay or the next quick game
    // brings the same group back; empty until the first Play.
    std::vector<std::string> lastSeats;

    void ShowFullAds5Play();
    void ShowFullAdsQuit();
    void ShowFullAdsWinLose();
    void ShowBanner();

    void Created() override;
    void Destroyed() override;

  private:
    // Every third event of a kind asks for an interstitial.
    static void Pace(std::int32_t& counter);
};

}  // namespace Scuffleton
