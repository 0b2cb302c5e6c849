#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// Keeps the list walk from dropping entries under a caller's feet.
struct Busy {
    explicit Busy(int& n) : n_(n) { ++n_; }
    ~Busy() { --n_; }
    int& n_;
};
}  // namespace

TweenSystem::~TweenSystem() {
    for (auto& t : tweens_) t->system_ = nullptr;
}

TweenSystem& TweenSystem::Ensure() {
    return Engine::Get().EnsureSystem<TweenSystem>();
}

void TweenSystem::SetCapacity(int tweeners, int sequences) {
    tweenerCapacity_ = std::max(tweeners, 0);
    sequenceCapacity_ = std::max(sequences, 0);
    tweens_.reserve(static_cast<size_t>(tweenerCapacity_ + sequenceCapacity_));
}

TweenHandle TweenSystem::Start(std::shared_ptr<Tween> tween) {
    assert(tween && !tween->system_ && !tween->inSequence_ && "a tween is started once");
    tween->system_ = this;
    tweens_.push_back(tween);
    return TweenHandle(tween);
}

void TweenSystem::Kill(const std::shared_ptr<Tween>& tween, bool complete) {
    if (!tween || tween->ended_ || tween->system_ != this) return;
    {
        Busy busy(busy_);
        std::shared_ptr<Tween> hold = tween;  // callbacks may drop the caller's reference
        if (complete && hold->Alive()) {
            hold->EnsureBegun();
            if (!hold->ended_) {  // its start callback may have killed it
                hold->GotoEnd();
                Complete(*hold);
            }
        } else {
            Killed(*hold);
        }
    }
    DropEnded();
}

int TweenSystem::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    {
        Busy busy(busy_);
        size_t count = tweens_.size();
        for (size_t i = 0; i < count; ++i) {
            std::shared_ptr<Tween> t = tweens_[i];
            if (t->ended_ || !t->Targets(target)) continue;
            Kill(t, complete);
            ++n;
        }
    }
    DropEnded();
    return n;
}

void TweenSystem::KillAll(bool complete) {
    {
        Busy busy(busy_);
        size_t count = tweens_.size();
        for (size_t i = 0; i < count; ++i) {
            std::shared_ptr<Tween> t = tweens_[i];
            Kill(t, complete);
        }
    }
    DropEnded();
}

void TweenSystem::PauseAll() {
    for (auto& t : tweens_)
        if (!t->ended_) t->paused_ = true;
}

void TweenSystem::PlayAll() {
    for (auto& t : tweens_) t->paused_ = false;
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->ended_; }));
}

void TweenSystem::LateFrame(float dt) {
    {
        Busy busy(busy_);
        // Tweens started during this walk wait for the next frame.
        size_t count = tweens_.size();
        for (size_t i = 0; i < count; ++i) {
            // No hold of our own: nothing leaves the list while the walk is busy, and the
            // list may grow (and move its entries) under a callback, so no reference into it.
            Tween* t = tweens_[i].get();
            if (t->ended_) continue;
            if (!t->Alive()) {
                Killed(*t);
                continue;
            }
            if (t->paused_) continue;
            double step =
                static_cast<double>(dt) * t->timeScale_ * (t->ignoreTimeScale_ ? 1.0f : timeScale);
            if (t->Advance(step) && !t->ended_) Complete(*t);
        }
    }
    DropEnded();
}

void TweenSystem::Complete(Tween& t) {
    t.ended_ = true;
    t.completed_ = true;
    t.Finished();
    Tween::Run(t.onComplete_);
    Tween::Run(t.onKill_);
}

void TweenSystem::Killed(Tween& t) {
    t.ended_ = true;
    Tween::Run(t.onKill_);
}

void TweenSystem::DropEnded() {
    if (busy_ > 0) return;
    // Move the ended ones out first: their destructors may run callbacks' captures that start
    // or kill tweens.
    auto first = std::find_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->ended_; });
    if (first == tweens_.end()) return;  // the usual frame: nothing to move, nothing to allocate
    std::vector<std::shared_ptr<Tween>> gone;
    auto keep = std::stable_partition(first, tweens_.end(), [](auto& t) { return !t->ended_; });
    for (auto it = keep; it != tweens_.end(); ++it) {
        (*it)->system_ = nullptr;
        gone.push_back(std::move(*it));
    }
    tweens_.erase(keep, tweens_.end());
}

}  // namespace engine
