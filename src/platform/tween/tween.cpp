/*
 * Turns frame time into tween state. Advance uses up the start delay, begins the run once, adds to
 * the elapsed time and reports when the end is reached; the caller then does the completing. Goto
 * works from an absolute run time, mapping it to a cycle and an eased progress for Apply, so a
 * Sequence can place a tween at any moment without Advance. Handles hold weak references and do
 * nothing once the tween is gone.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <limits>

#include "platform/tween/tween_system.h"

namespace engine {

namespace {
// Frame times are floats; sums of them land a hair off the delay they should reach.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    timeScale_ = scale;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool on) {
    ignoreTimeScale_ = on;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    target_.Reset(target);
    // Remembers that a target was set, so Alive can tell a destroyed target from one that was
    // never given.
    hasTarget_ = target != nullptr;
    return *this;
}

Tween& Tween::SetOwner(Object* owner) {
    owner_.Reset(owner);
    hasOwner_ = owner != nullptr;
    return *this;
}

Tween& Tween::OnStart(TweenCallback cb) {
    onStart_ = std::move(cb);
    return *this;
}

Tween& Tween::OnComplete(TweenCallback cb) {
    onComplete_ = std::move(cb);
    return *this;
}

Tween& Tween::OnKill(TweenCallback cb) {
    onKill_ = std::move(cb);
    return *this;
}

void Tween::Kill(bool complete) {
    // A tween not held by a TweenSystem, such as a sequence item, ignores Kill.
    if (system_) system_->Kill(shared_from_this(), complete);
}

bool Tween::Alive() const {
    return (!hasTarget_ || target_.get()) && (!hasOwner_ || owner_.get());
}

double Tween::RunLength() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration_) * loops_;
}

void Tween::EnsureBegun() {
    if (started_) return;
    // Set before the callback runs: an onStart that calls Kill(true) comes back here and must not
    // begin the run twice.
    started_ = true;
    Begin();
    Run(onStart_);
}

bool Tween::Advance(double dt) {
    if (!delayDone_) {
        delayElapsed_ += dt;
        if (delayElapsed_ + kTimeEpsilon < delay_) return false;
        delayDone_ = true;
        // The part of the step beyond the delay goes into the run. With a delay of 1 and steps of
        // 0.4, the third step reaches 1.2 and the run starts 0.2 in.
        dt = delayElapsed_ > delay_ ? delayElapsed_ - delay_ : 0;
    }
    EnsureBegun();
    // The start callback may have killed the tween; returning false keeps it from completing as
    // well.
    if (ended_) return false;
    elapsed_ += dt;
    bool done = loops_ >= 0 && elapsed_ + kTimeEpsilon >= RunLength();
    if (done)
        GotoEnd();
    else
        Goto(elapsed_);
    return done;
}

void Tween::Goto(double runTime) {
    if (showsNothing_) return;
    if (duration_ <= 0) {
        Apply(1);
        return;
    }
    double t = runTime > 0 ? runTime : 0;
    double cycle;
    double local;
    // The end belongs to the last cycle, not to the start of another. For 3 loops of 2 s, t = 6
    // gives cycle 2 at local 2, so progress is 1; the division below would give cycle 3 at 0.
    if (loops_ >= 0 && t >= RunLength()) {
        cycle = loops_ - 1;
        local = duration_;
    } else {
        cycle = std::floor(t / duration_);
        local = t - cycle * duration_;
    }
    float p = static_cast<float>(local / duration_);
    // Flipped before easing, so the way back retraces the same curve. A Yoyo with 2 loops ends on
    // cycle 1 at progress 0, its start state.
    if (loopType_ == LoopType::Yoyo && std::fmod(cycle, 2.0) == 1.0) p = 1 - p;
    Apply(Evaluate(ease_, p));
}

void Tween::GotoEnd() {
    // An endless tween has no last cycle: show the end of one.
    if (loops_ < 0)
        Apply(1);
    else
        Goto(RunLength());
}

bool TweenHandle::active() const {
    auto t = tween_.lock();
    return t && !t->ended();
}

bool TweenHandle::paused() const {
    auto t = tween_.lock();
    return t && t->paused();
}

void TweenHandle::Kill(bool complete) const {
    if (auto t = tween_.lock()) t->Kill(complete);
}

void TweenHandle::Pause() const {
    if (auto t = tween_.lock(); t && !t->ended()) t->Pause();
}

void TweenHandle::Play() const {
    if (auto t = tween_.lock()) t->Play();
}

void TweenHandle::SetTimeScale(float scale) const {
    if (auto t = tween_.lock()) t->SetTimeScale(scale);
}

void TweenHandle::OnComplete(TweenCallback cb) const {
    if (auto t = tween_.lock()) t->OnComplete(std::move(cb));
}

}  // namespace engine
