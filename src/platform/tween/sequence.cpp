/*
 * Lays child tweens on one timeline and plays them by position. The building calls give each child
 * an absolute start in seconds and stretch the duration to cover the latest end, so they must all
 * come before the run. During the run the base class reduces elapsed time to eased progress, and
 * Apply turns that back into timeline seconds and places each child with Goto. Children are not
 * advanced by frame time, which is why their own delay is folded into their start.
 */
#include "platform/tween/sequence.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/tween/property_tween.h"

namespace engine {

void Sequence::Add(double at, std::shared_ptr<Tween> tween) {
    assert(tween && !tween->system_ && !tween->inSequence_ && "a tween joins one sequence");
    assert(!started() && "a sequence is built before it runs");
    assert(tween->loops() >= 0 && "an endless tween would never let the sequence end");
    // From here on TweenSystem::Start and a second Add both assert on this tween, so nothing else
    // can drive it.
    tween->inSequence_ = true;
    // An item's own delay shifts it on the timeline.
    double start = at + tween->delay();
    double end = start + tween->RunLength();
    items_.push_back({std::move(tween), start});
    SetDuration(static_cast<float>(std::max<double>(duration(), end)));
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    lastStart_ = cursor_;
    // Measured before the move below empties `tween`. With cursor_ at 2, a delay of 0.5 and two
    // loops of 1 s, the item starts at 2.5, and cursor_ becomes 4.5 while lastStart_ stays 2.
    double length = tween->delay() + tween->RunLength();
    Add(cursor_, std::move(tween));
    cursor_ = lastStart_ + length;
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    double end = lastStart_ + tween->delay() + tween->RunLength();
    Add(lastStart_, std::move(tween));
    // A joined tween shorter than its neighbour must not pull the next Append back.
    cursor_ = std::max(cursor_, end);
    return *this;
}

Sequence& Sequence::Insert(float at, std::shared_ptr<Tween> tween) {
    Add(at > 0 ? at : 0, std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    cursor_ += seconds > 0 ? seconds : 0;
    // No item covers the interval, so a trailing pause has to lengthen the sequence here.
    // lastStart_ stays, so a Join after it still aligns with the last appended item.
    SetDuration(static_cast<float>(std::max<double>(duration(), cursor_)));
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback cb) {
    return Append(std::make_shared<DelayedCall>(0.0f, std::move(cb)));
}

bool Sequence::Alive() const {
    if (!Tween::Alive()) return false;
    for (auto& it : items_)
        if (!it.tween->Alive()) return false;
    return true;
}

void Sequence::Apply(float e) {
    double t = std::clamp(e, 0.0f, 1.0f) * static_cast<double>(duration());
    if (e >= 1) t = duration();
    bool backwards = t < shown_;
    shown_ = t;
    auto show = [t](Item& it) {
        Tween& tw = *it.tween;
        double local = t - it.start;
        if (local < 0) {
            // Rewound before its start (a looping sequence): back to its start values.
            if (tw.started_) tw.Goto(0);
            return;
        }
        tw.EnsureBegun();
        // `done` makes completion happen once per item, even when the sequence loops. Later passes
        // take the Goto branch, which holds the end state past the run length.
        if (!it.done && local >= tw.RunLength()) {
            it.done = true;
            tw.GotoEnd();
            tw.completed_ = true;
            tw.Finished();
            Run(tw.onComplete_);
        } else {
            tw.Goto(local);
        }
    };
    // Later items write last going forward; going back, the earliest must write last.
    if (backwards)
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) show(*it);
    else
        for (auto& it : items_) show(it);
}

}  // namespace engine
