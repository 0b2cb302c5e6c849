#pragma once
#include <functional>
#include <vector>

#include "platform/anim/armature.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"

namespace Scuffleton::Game6 {

// A kicker: runs from its waiting place towards the grid, stops at its edge in the ready
// pose for a second, then dashes across to the far side and is back at its waiting place.
class Kicker : public engine::Component {
  public:
    using Action = std::function<void()>;
    static constexpr float kApproachTime = 2.5f;
    static constexpr float kDashTime = 1.0f;
    static constexpr float kReadyTime = 1.0f;

    engine::Vec2 posBegin;
    engine::Ref<engine::Armature> anim;
    std::vector<int> idTarget;

    void MoveKicker(bool isReady, Action callback = nullptr);
    // The audio source the match controller gave this kicker (null before it has one).
    engine::AudioSource* audio() const { return object().Get<engine::AudioSource>(); }
    // Mutes or unmutes that source, when there is one.
    void Mute(bool on);

    void SceneStart() override;
    void ContactBegin(const engine::Contact& c) override;
};

}  // namespace Scuffleton::Game6
