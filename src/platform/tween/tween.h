#pragma once
#include <functional>
#include <memory>

#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace engine {

class TweenSystem;
class Sequence;

enum class LoopType {
    Restart,  // every cycle runs from the start again
    Yoyo,     // odd cycles run backwards
};

using TweenCallback = std::function<void()>;

// One timed item of the tween library: a start delay, then a run of `duration` seconds repeated
// `loops` times with an easing, plus callbacks and the objects it depends on. The library owns
// started tweens; callers keep TweenHandles.
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    explicit Tween(float duration) : duration_(duration > 0 ? duration : 0) {}
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // loops < 0 repeats forever: such a tween never completes on its own.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetTimeScale(float scale);
    // Runs on the plain frame time, whatever the library's global time scale.
    Tween& SetIgnoreTimeScale(bool on);
    // The object whose property the tween drives. Once it is destroyed the tween is killed
    // without touching it.
    Tween& SetTarget(Object* target);
    // The object on whose behalf the tween runs. Once it is destroyed the tween is killed and its
    // callbacks do not run.
    Tween& SetOwner(Object* owner);
    // When the start delay is over, after the start values are taken.
    Tween& OnStart(TweenCallback cb);
    Tween& OnComplete(TweenCallback cb);
    // When the tween is killed, also right after it completes (after onComplete).
    Tween& OnKill(TweenCallback cb);

    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    // Stops the tween. With `complete` it first jumps to its end and runs onComplete. Killing an
    // ended tween has no effect.
    void Kill(bool complete = false);

    float duration() const { return duration_; }
    float delay() const { return delay_; }
    Ease ease() const { return ease_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    float timeScale() const { return timeScale_; }
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    bool paused() const { return paused_; }
    // The start delay is over and the run has begun.
    bool started() const { return started_; }
    // Completed or killed.
    bool ended() const { return ended_; }
    bool completed() const { return completed_; }
    // Seconds of run since the start delay ended.
    double elapsed() const { return elapsed_; }
    Object* target() const { return target_.get(); }
    bool Targets(const Object* obj) const { return hasTarget_ && target_.Is(obj); }
    // Whether every object the tween depends on is still there.
    virtual bool Alive() const;

  protected:
    // Once, when the start delay is over: take the start values here.
    virtual void Begin() {}
    // Shows the state at eased progress `e` of the current cycle.
    virtual void Apply(float e) = 0;
    // When the run completes, before onComplete (the body of a delayed call).
    virtual void Finished() {}
    // Run length without the delay; infinite for endless loops.
    double RunLength() const;
    void SetDuration(float d) { duration_ = d > 0 ? d : 0; }
    // Set by tweens whose Apply shows nothing (a delayed call): then there is no state to work
    // out while they run.
    bool showsNothing_ = false;

  private:
    friend class TweenSystem;
    friend class Sequence;
    // Runs a callback through a copy: it may replace itself or drop the last hold on the tween.
    static void Run(const TweenCallback& cb) {
        if (!cb) return;
        TweenCallback copy = cb;
        copy();
    }
    void EnsureBegun();
    // Advances by `dt` seconds; true when the run reached its end in this step.
    bool Advance(double dt);
    // Shows the state `runTime` seconds into the run.
    void Goto(double runTime);
    void GotoEnd();

    float duration_;
    float delay_ = 0;
    Ease ease_ = Ease::Linear;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    float timeScale_ = 1;
    bool ignoreTimeScale_ = false;
    bool paused_ = false;
    bool delayDone_ = false;
    bool started_ = false;
    bool ended_ = false;
    bool completed_ = false;
    bool hasTarget_ = false;
    bool hasOwner_ = false;
    double delayElapsed_ = 0;
    double elapsed_ = 0;
    Ref<Object> target_;
    Ref<Object> owner_;
    TweenCallback onStart_;
    TweenCallback onComplete_;
    TweenCallback onKill_;
    TweenSystem* system_ = nullptr;
    bool inSequence_ = false;
};

// What callers keep of a tween: tells whether it still refers to a tween of the library, and
// controls it while it does. Once the library has dropped an ended tween the handle refers to
// nothing and every control is a no-op.
class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(const std::shared_ptr<Tween>& tween) : tween_(tween) {}

    // Still a tween of the library (delaying, running, paused, or ended and not yet dropped).
    bool valid() const { return !tween_.expired(); }
    // Still going: neither completed nor killed.
    bool active() const;
    bool paused() const;
    std::shared_ptr<Tween> lock() const { return tween_.lock(); }

    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;
    void SetTimeScale(float scale) const;
    void OnComplete(TweenCallback cb) const;

    bool operator==(const TweenHandle& o) const {
        return !tween_.owner_before(o.tween_) && !o.tween_.owner_before(tween_);
    }

  private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace engine
