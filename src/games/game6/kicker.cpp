/*
 * Moves one kicker through its run. MoveKicker(true) sets off for the far side, contact with
 * BGmatrix stops it there in the ready pose, and after kReadyTime MoveKicker(false) dashes on to
 * the same far point. A finished tween puts the kicker back at posBegin.
 */
#include "games/game6/kicker.h"

#include "util/tween_control.h"

namespace Scuffleton::Game6 {

using engine::Object;

void Kicker::SceneStart() {
    // Must be stored before the first run: a kicker waiting at x = -700 aims for 700 and later
    // returns to -700.
    posBegin = object().anchoredPosition();
    anim = object().GetInChildren<engine::Armature>();
}

void Kicker::Mute(bool on) {
    if (auto* a = audio()) a->SetMute(on);
}

void Kicker::MoveKicker(bool isReady, Action callback) {
    if (auto* a = anim.get()) a->Play("2_Run", -1);
    float time = isReady ? kApproachTime : kDashTime;
    // The callbacks outlast this call, so they hold a Ref and test it when they run.
    engine::Ref<Kicker> self = this;
    TweenControl::TweenCallback done = [self, callback] {
        Kicker* k = self.get();
        if (!k) return;
        k->object().SetAnchored(k->posBegin);  // back at its waiting place at once
        if (callback) callback();
    };
    Object* me = &object();
    auto* tc = TweenControl::GetInstance();
    // The far side: the mirror image of the waiting place.
    if (me->name == "kickerHorizontal")
        tc->MoveRectX2(me, -posBegin.x, time, done, EaseType::Linear, 0);
    else if (me->name == "kickerVertical")
        tc->MoveRectY2(me, -posBegin.y, time, done, EaseType::Linear, 0);
}

void Kicker::ContactBegin(const engine::Contact& c) {
    if (!c.other || c.other->name != "BGmatrix") return;
    Mute(true);
    if (auto* a = anim.get()) a->Play("1_Ready", -1);
    TweenControl* tc = TweenControl::GetInstance();
    // Ends the approach tween, which would otherwise carry the kicker on through its ready pose.
    tc->KillTweener(&object(), false);
    engine::Ref<Kicker> self = this;
    tc->DelayCall(&object(), kReadyTime, [self] {
        Kicker* k = self.get();
        if (!k) return;
        k->Mute(false);
        k->MoveKicker(false, [self] {
            if (Kicker* kk = self.get()) kk->Mute(true);
        });
    });
}

}  // namespace Scuffleton::Game6
