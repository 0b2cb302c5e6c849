#include "games/game5/head_counter_sink.h"

#include "platform/physics/body.h"
#include "util/tween_control.h"

namespace Scuffleton::Game5 {

using engine::Object;

void HeadCounterSink::SceneStart() {
    parent = object().parent();
    if (Object* p = parent.get()) {
        posBegin = p->anchoredPosition();
        anim = p->GetInChildren<engine::Armature>();
    }
    // Parked: its head senses nothing and its body rests, instead of starting out awake for
    // half a second as a new body does, an island of its own in every step.
    Sense(false);
    if (Object* p = parent.get())
        if (auto* rb = p->Get<engine::Body>()) rb->Sleep();
}

void HeadCounterSink::Sense(bool on) {
    Object* p = parent.get();
    HeadSense* sense = p ? p->Get<HeadSense>() : nullptr;
    if (engine::Collider* c = sense ? sense->sensor.get() : nullptr) c->SetEnabled(on);
}

Object* HeadCounterSink::Figure() const {
    if (auto* a = anim.get()) return &a->object();
    return parent.get();
}

void HeadCounterSink::StillFigure() {
    Object* p = parent.get();
    Object* fig = Figure();
    if (fig && fig != p) fig->localPosition = {};
}

void HeadCounterSink::Shake(Action callback) {
    Object* p = parent.get();
    if (!p) return;
    // A parked unit's warning moves only its figure: its head is farther from the grid than
    // the shake reaches, so moving the unit's body would change nothing but keep it awake.
    // A unit chosen on its way home shakes as it drives, which its head's contacts follow.
    Object* fig = p->anchoredPosition() == posBegin ? Figure() : p;
    warning_ = true;
    engine::Ref<HeadCounterSink> self = this;
    TweenControl::GetInstance()->Shake(
        fig, kShakeTime, {20, 20, 20}, 50, ShakeType::ShakeTypePosition, 180, false, true,
        [self, callback] {
            HeadCounterSink* h = self.get();
            if (!h) return;
            h->warning_ = false;
            h->StillFigure();
            if (Object* q = h->parent.get()) q->SetAnchored(h->posBegin);
            // Before the callback arms the deadly box: the unit's fixtures stay in the order
            // they had when the head's sensor was never off.
            h->Sense(true);
            if (callback) callback();
        },
        EaseType::Linear, 0);
}

void HeadCounterSink::MoveCounterSink(bool isback, Action callback) {
    Object* p = parent.get();
    if (!p) return;
    if (auto* a = anim.get()) a->Play(isback ? "1_Idle" : "2_Turned", -1);
    Sense(true);
    float time = isback ? kReturnTime : kDriveTime;
    auto* tc = TweenControl::GetInstance();
    if (isback) {
        engine::Ref<HeadCounterSink> self = this;
        callback = [self, callback] {
            if (callback) callback();
            if (HeadCounterSink* h = self.get()) h->RestWhenParked();
        };
    }
    if (p->name == "counterSinkHorizontal")
        tc->MoveRectX2(p, isback ? posBegin.x : 0.0f, time, callback, EaseType::Linear, 0);
    else if (p->name == "counterSinkVertical")
        tc->MoveRectY2(p, isback ? posBegin.y : 0.0f, time, callback, EaseType::Linear, 0);
}

void HeadCounterSink::RestWhenParked() {
    // Parked, nothing a unit's boxes meet can come near it until its next warning: once Box2D
    // has seen it arrive, its body may sleep at once instead of after half a second awake.
    engine::Ref<HeadCounterSink> self = this;
    TweenControl::GetInstance()->DelayCall(&object(), kSettle, [self] {
        HeadCounterSink* h = self.get();
        Object* p = h ? h->parent.get() : nullptr;
        if (!p || h->warning_ || p->anchoredPosition() != h->posBegin) return;
        if (auto* rb = p->Get<engine::Body>()) rb->Sleep();
        h->Sense(false);
    });
}

void HeadCounterSink::StopAndReturn() {
    if (auto* a = anim.get()) a->Play("1_Idle", -1);
    // The slide, and a warning shake still running, end here without their completions.
    if (Object* p = parent.get()) TweenControl::GetInstance()->KillTweener(p, false);
    if (Object* fig = Figure(); fig && fig != parent.get()) {
        TweenControl::GetInstance()->KillTweener(fig, false);
        StillFigure();
    }
    warning_ = false;
    MoveCounterSink(true);
}

void HeadCounterSink::ContactBegin(const engine::Contact& c) {
    if (c.other && c.other->name == "Barrier") StopAndReturn();
}

void HeadCounterSink::ContactEnd(const engine::Contact& c) {
    if (c.other && c.other->name == "BGmatrix") StopAndReturn();
}

}  // namespace Scuffleton::Game5
