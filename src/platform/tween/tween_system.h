#pragma once
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"

namespace engine {

// Runs every started tween once per frame, after the components' frame callbacks, on game time.
// Tweens started during a frame callback advance in that frame's update; tweens started by a
// tween callback join from the next frame, so chains of delays keep exact, repeatable timings.
class TweenSystem : public System {
  public:
    TweenSystem() = default;
    ~TweenSystem() override;

    // The engine's tween system, added on first use.
    static TweenSystem& Ensure();

    // A reserve hint: room for this many tweens and sequences before the list grows. More than
    // that still works.
    void SetCapacity(int tweeners, int sequences);
    int tweenerCapacity() const { return tweenerCapacity_; }
    int sequenceCapacity() const { return sequenceCapacity_; }

    // Hands a tween to the library; it runs from the next update.
    TweenHandle Start(std::shared_ptr<Tween> tween);
    void Kill(const std::shared_ptr<Tween>& tween, bool complete);
    // Kills every tween whose target is `target`; returns how many.
    int KillTarget(const Object* target, bool complete);
    void KillAll(bool complete);
    // Pauses every tween going at this moment; tweens started later run normally.
    void PauseAll();
    // Resumes every paused tween.
    void PlayAll();
    // Tweens neither completed nor killed.
    int ActiveCount() const;

    // Scales the time of every tween that does not ignore it.
    float timeScale = 1;

    void LateFrame(float dt) override;

  private:
    void Complete(Tween& tween);
    void Killed(Tween& tween);
    // Drops ended tweens, unless an update or a kill is still walking the list.
    void DropEnded();

    std::vector<std::shared_ptr<Tween>> tweens_;
    int busy_ = 0;
    int tweenerCapacity_ = 0;
    int sequenceCapacity_ = 0;
};

}  // namespace engine
