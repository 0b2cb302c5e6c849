#include "games/game5/head_counter_sink.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/body.h"
#include "util/tween_control.h"

namespace Scuffleton::Game5 {

using engine::Object;
using engine::Vec2;

void HeadCounterSink::SceneStart() {
    parent = object().parent();
    Object* p = parent.get();
    if (p) {
        posBegin = p->anchoredPosition();
        anim = p->GetInChildren<engine::Armature>();
        if (auto* sense = p->Get<HeadSense>()) sensor_ = sense->sensor;
    }
    // Where the unit may stand (its anchored position) with its head deep inside the grid,
    // and where its head meets the grid at all. Units only slide, so the head's world place
    // follows the unit's anchored one at its parent's scale.
    const Object* g = grid.get();
    if (p && p->parent() && g) {
        Vec2 scale = p->parent()->worldScale();
        Vec2 gs = g->worldScale(), hs = object().worldScale();
        Vec2 gridHalf{g->size.x * std::abs(gs.x) * 0.5f, g->size.y * std::abs(gs.y) * 0.5f};
        Vec2 headHalf{object().size.x * std::abs(hs.x) * 0.5f,
                      object().size.y * std::abs(hs.y) * 0.5f};
        Vec2 offset = g->position().xy() - object().position().xy();
        // Units slide along their line; across it only a shake moves them.
        float band = kEdgeBand * std::abs(gs.x), shake = (kShakeReach + 1) * std::abs(scale.x);
        horizontal_ = p->name == "counterSinkHorizontal";
        Vec2 margin = horizontal_ ? Vec2{band, shake} : Vec2{shake, band};
        deep_ = Span::Around(posBegin, offset, gridHalf - headHalf - margin, scale);
        meets_ = Span::Around(posBegin, offset, gridHalf + headHalf, scale);
        reach_ = Span::Around(posBegin, offset, gridHalf + headHalf + Vec2{shake, shake}, scale);
    }
    // Parked: its head senses nothing and its body rests, instead of starting out awake for
    // half a second as a new body does, an island of its own in every step.
    Sense(false);
    if (p)
        if (auto* rb = p->Get<engine::Body>()) rb->Sleep();
}

void HeadCounterSink::Sense(bool on) {
    if (!on) onGrid_ = false;  // switched off, it hears of no end
    if (engine::Collider* c = sensor_.get()) c->SetEnabled(on);
}

void HeadCounterSink::FollowEdges() {
    // The head turns back where it leaves the grid or meets a pillar. Short of the edge it
    // drives towards, with no pillar on the grid, its sensor would only be tested against the
    // grid and moved in the broad phase in every step (where it comes in, it starts nothing);
    // it is on again well before the head can reach that edge.
    if (!moving_) return;
    const Object* p = parent.get();
    if (!p) return;
    Vec2 a = p->anchoredPosition();
    float at = horizontal_ ? a.x : a.y, across = horizontal_ ? a.y : a.x;
    float lo = horizontal_ ? deep_.lo.x : deep_.lo.y, hi = horizontal_ ? deep_.hi.x : deep_.hi.y;
    float acrossLo = horizontal_ ? deep_.lo.y : deep_.lo.x;
    float acrossHi = horizontal_ ? deep_.hi.y : deep_.hi.x;
    // Past the band before the edge it drives towards: on while it can still be on the grid
    // (a shake could bring it back), and until the grid has seen it go.
    bool past = heading_ > 0 ? at > hi : heading_ < 0 ? at < lo : true;
    bool reach = reach_.Holds(a) || onGrid_;
    bool on =
        (past && reach) || across < acrossLo || across > acrossHi || lo > hi || PillarStands();
    engine::Collider* c = sensor_.get();
    bool wasOff = c && !c->enabled();
    bool crossed = past && !wasPast_;
    wasPast_ = past;
    Sense(on);
    // A frame long enough to carry the head from short of the band clear out of the grid at
    // once: it has left the grid, as its sensor would have seen.
    if (heading_ != 0 && crossed && wasOff && !meets_.Holds(a)) StopAndReturn();
}

HeadCounterSink::Span HeadCounterSink::Span::Around(Vec2 at, Vec2 offset, Vec2 room, Vec2 scale) {
    Span s;
    for (int i = 0; i < 2; ++i) {
        float sc = i == 0 ? scale.x : scale.y, c = i == 0 ? offset.x : offset.y;
        float r = i == 0 ? room.x : room.y, base = i == 0 ? at.x : at.y;
        float a = base + (c - r) / sc, b = base + (c + r) / sc;
        bool none = r < 0 || sc == 0;
        (i == 0 ? s.lo.x : s.lo.y) = none ? 1 : std::min(a, b);
        (i == 0 ? s.hi.x : s.hi.y) = none ? 0 : std::max(a, b);
    }
    return s;
}

bool HeadCounterSink::PillarStands() {
    const Object* g = grid.get();
    const Object* arena = g ? g->parent() : nullptr;
    if (!arena) return false;
    // Looked for again only when the arena's children come or go; a pillar switched off still
    // counts, which only leaves the sensor on.
    if (arena->ChildCount() != pillarsAt_) {
        pillarsAt_ = arena->ChildCount();
        pillars_ = false;
        for (const auto& o : arena->children()) pillars_ = pillars_ || o->name == "Barrier";
    }
    return pillars_;
}

Object* HeadCounterSink::Figure() const {
    if (auto* a = anim.get()) return &a->object();
    return parent.get();
}

void HeadCounterSink::StillFigure() {
    Object* p = parent.get();
    Object* fig = Figure();
    if (fig && fig != p) fig->SetLocalPosition({});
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
        fig, kShakeTime, {kShakeReach, kShakeReach, kShakeReach}, 50, ShakeType::ShakeTypePosition,
        180, false, true,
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
    moving_ = true;
    float from = horizontal_ ? p->anchoredPosition().x : p->anchoredPosition().y;
    float to = isback ? (horizontal_ ? posBegin.x : posBegin.y) : 0.0f;
    heading_ = to > from ? 1 : to < from ? -1 : 0;
    wasPast_ = false;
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
        h->moving_ = false;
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
    if (!c.other) return;
    if (c.other->name == "BGmatrix") onGrid_ = true;
    if (c.other->name == "Barrier") StopAndReturn();
}

void HeadCounterSink::ContactEnd(const engine::Contact& c) {
    if (!c.other || c.other->name != "BGmatrix") return;
    onGrid_ = false;
    StopAndReturn();
}

}  // namespace Scuffleton::Game5
