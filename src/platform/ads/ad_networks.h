#pragma once
#include <memory>
#include <string>

#include "platform/ads/ad_behaviour.h"
#include "platform/ads/ad_screen.h"
#include "platform/ads/load_clock.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/notification_queue.h"
#include "platform/core/engine.h"

namespace engine::ads {

class SecondNetwork;

// The two simulated ad networks of a run: how they answer (the ad behaviour), their pending
// loads, what they show, and the queue through which their notifications reach the game.
// Each frame, frozen or not, it moves the adverts on, answers the loads that are due and then
// delivers the notifications that have arrived, on the game thread.
class AdNetworks : public System {
  public:
    AdNetworks();
    ~AdNetworks() override;

    // The running engine's networks, added on first use.
    static AdNetworks& Ensure();
    static AdNetworks* Find();
    // Sets how the networks answer from now on (loads under way keep their answer). Headless,
    // full-screen adverts close by themselves once played; on the desktop pass false, so they
    // wait for the person's close button.
    static void Configure(const AdBehaviour& behaviour, bool closesByItself = true);

    const AdBehaviour& behaviour() const { return behaviour_; }
    void SetBehaviour(const AdBehaviour& b) { behaviour_ = b; }
    NotificationQueue& notifications() { return queue_; }
    LoadClock& loads() { return loads_; }
    AdScreen& screen() { return screen_; }
    SecondNetwork& second() { return *second_; }

    // What the first network's SDK keeps between calls.
    struct FirstState {
        bool initialized = false;
        std::string appId;
        std::shared_ptr<RewardBasedVideoAd> video;
        // What its rewarded videos pay.
        Reward reward{"coins", 10};
    };
    FirstState& first() { return first_; }

    void RouteInput(Input& input) override;
    void AppFrame(float dt) override;

  private:
    AdBehaviour behaviour_;
    NotificationQueue queue_;
    LoadClock loads_;
    AdScreen screen_;
    FirstState first_;
    std::unique_ptr<SecondNetwork> second_;
};

}  // namespace engine::ads
