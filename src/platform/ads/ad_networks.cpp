/*
 * Runs the simulated networks as one engine system that callers reach through static lookups; each
 * frame moves the screen, then the loads, then the queue that both feed.
 */
#include "platform/ads/ad_networks.h"

#include <cassert>

#include "platform/ads/second_network.h"

namespace engine::ads {

AdNetworks::AdNetworks() : second_(std::make_unique<SecondNetwork>()) {}

// Defaulted here, where SecondNetwork is complete, as deleting through the unique_ptr requires.
AdNetworks::~AdNetworks() = default;

AdNetworks& AdNetworks::Ensure() {
    return Engine::Get().EnsureSystem<AdNetworks>();
}

AdNetworks* AdNetworks::Find() {
    return Engine::Exists() ? Engine::Get().GetSystem<AdNetworks>() : nullptr;
}

void AdNetworks::Configure(const AdBehaviour& behaviour, bool closesByItself) {
    assert(Engine::Exists() && "configure the ad networks once the engine is made");
    AdNetworks& n = Ensure();
    n.SetBehaviour(behaviour);
    n.screen().SetClosesByItself(closesByItself);
}

void AdNetworks::RouteInput(Input& input) {
    screen_.RouteBack(input);
}

void AdNetworks::AppFrame(float dt) {
    screen_.Advance(dt);
    loads_.Advance(Engine::Get().appTime());
    // Last, because adverts and loads push notifications in the two steps above.
    queue_.Deliver();
}

}  // namespace engine::ads
