/*
 * Starts timed changes on game objects, such as moves, fades, turns and delayed calls, and keeps
 * their handles by owner so that one owner's tweens can be paused, slowed or killed together. An
 * operation builds a library tween and passes it to Run, which applies the shared settings, starts
 * it and files the handle in one of two static tables. A kill hook on the tween later removes
 * ended handles, and Frame drops the lists of destroyed owners. Callbacks can change the tables at
 * any moment, so the loops that play, pause or kill handles walk a copy of the list.
 */
#include "util/tween_control.h"

#include <cassert>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tween_system.h"

namespace Scuffleton {

using engine::Object;
using engine::TweenHandle;
using engine::TweenSystem;
using engine::Vec2;
using engine::Vec3;

engine::Ref<TweenControl> TweenControl::_instance;
const std::string TweenControl::NAME = "Tween Control";
// Tweens of an object's own properties: position, scale, angles, size, colour, shakes.
// PauseTweener, PlayTweener and KillTweener work from this table.
TweenControl::Table TweenControl::tweenerDic;
// Delayed calls, jump sequences and values fed to a callback. PauseTween, PlayTween and KillTween
// work from this table, so the table an operation picks decides which controls find its tween.
TweenControl::Table TweenControl::tweenDic;
// Starts true so that the first Frame sweeps whatever sweptAt_ holds.
bool TweenControl::sweepDue_ = true;
std::uint64_t TweenControl::sweptAt_ = 0;

namespace {

constexpr int kTweenerCapacity = 200;
constexpr int kSequenceCapacity = 125;

// Looks the curve up by its name. If the lookup finds nothing, the assert stops a debug build,
// while a build with NDEBUG carries on with Linear.
engine::Ease ToEase(EaseType type) {
    auto ease = engine::EaseByName(EaseTypeName(type));
    assert(ease && "an EaseType outside the enumeration must not be passed");
    return ease.value_or(engine::Ease::Linear);
}

// The angle from `from` to `to` the short way round, in -180..180.
float ShortTurn(float from, float to) {
    // fmod keeps the sign of the difference, so d lies between -360 and 360 and one correction is
    // enough. From 350 to 10 gives -340, then 20; from 10 to 350 gives 340, then -20. Exactly 180
    // or -180 is left as it is.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

// ToEase hands these strings to EaseByName, so the spelling must match the library's curve names.
// Without a default label, a compiler can warn when a new enumerator lacks a case.
std::string_view EaseTypeName(EaseType type) {
    switch (type) {
        case EaseType::Linear:
            return "Linear";
        case EaseType::OutBack:
            return "OutBack";
        case EaseType::InBack:
            return "InBack";
        case EaseType::InOutBack:
            return "InOutBack";
        case EaseType::InOutQuad:
            return "InOutQuad";
        case EaseType::InQuad:
            return "InQuad";
        case EaseType::OutQuad:
            return "OutQuad";
    }
    return {};
}

// --- the instance ---

TweenControl* TweenControl::GetInstance() {
    if (TweenControl* tc = _instance.get()) return tc;
    return Init();
}

// Makes a new host object on each call and points _instance at it; GetInstance gets here only when
// no live instance is left.
TweenControl* TweenControl::Init() {
    Object* obj = Object::Create(NAME);
    TweenControl* tc = obj->Add<TweenControl>();
    _instance = tc;
    // Emptying the tables forgets the handles but does not kill the tweens behind them.
    tweenerDic = Table{};
    tweenDic = Table{};
    // sweptAt_ keeps its old value, so the flag is what forces the next Frame to sweep.
    sweepDue_ = true;
    // Without this the host object would go away with the scene that happened to be loaded at
    // first use.
    obj->KeepAcrossScenes();
    TweenSystem::Ensure().SetCapacity(kTweenerCapacity, kSequenceCapacity);
    return tc;
}

// Walks both tables only when the engine's destroy count has moved or a list was made for an owner
// already gone; on other frames it costs one comparison.
void TweenControl::Frame() {
    // Nothing was destroyed since the last sweep: every owner in the tables is still there.
    const std::uint64_t marks = engine::Engine::Get().destroyMarks();
    if (!sweepDue_ && marks == sweptAt_) return;
    sweepDue_ = false;
    // The count was read before the sweep, so an object destroyed while the sweep runs changes it
    // again and is picked up next frame.
    sweptAt_ = marks;
    auto dropGone = [](Table& table) {
        // Keys of destroyed owners keep their place in the map, because OwnerKey orders by the
        // weak pointer's control block and not by the object. That is why they can still be found
        // and erased here.
        std::erase_if(table, [](const auto& entry) { return entry.first.get() == nullptr; });
    };
    dropGone(tweenerDic);
    dropGone(tweenDic);
}

// --- shared steps ---

TweenHandle TweenControl::Run(Object* owner, std::shared_ptr<engine::Tween> tween,
                              TweenCallback onComplete, EaseType easeType, float delay,
                              Table& table) {
    // Everything is set on the tween before Start; the handle exists only afterwards, so the
    // record in the table comes last.
    tween->SetEase(ToEase(easeType));
    if (onComplete) tween->OnComplete(std::move(onComplete));
    tween->SetDelay(delay);
    tween->SetOwner(owner);
    // The hook below holds this key by value. It contains a weak pointer, so a running tween does
    // not keep its owner alive.
    OwnerKey key(owner);
    // Compares addresses, so the table argument must be one of the two static tables; any other
    // would be treated as tweenerDic.
    bool recordedAsTween = &table == &tweenDic;
    // The hook captures no TweenControl, only the key and the flag, and calls static methods, so
    // it does not depend on the instance.
    tween->OnKill([key, recordedAsTween] {
        OnKillFuntion(key);
        // Also tidy the list the tween sits in, or an owner's delayed calls pile up for the
        // whole run.
        if (recordedAsTween) OnKillFuntionTween(key);
    });
    TweenHandle handle = TweenSystem::Ensure().Start(std::move(tween));
    // A tween without an owner still runs but is not recorded, so the per-owner controls cannot
    // reach it.
    if (owner) {
        if (recordedAsTween)
            AddTween(key, handle);
        else
            AddTweener(key, handle);
    }
    return handle;
}

// Looks the owner up with find so that a missing one is not added. A list that becomes empty stays
// in the table, which matters to KillTween and KillTweener: they go on to KillTarget whenever an
// entry exists, even an empty one.
void TweenControl::DropEnded(Table& table, const OwnerKey& tr) {
    auto it = table.find(tr);
    if (it == table.end()) return;
    std::erase_if(it->second, [](const TweenHandle& h) { return !h.valid(); });
}

void TweenControl::KillList(const TweenList& list, bool complete) {
    // A copy: the kill hooks edit the stored lists while this runs.
    TweenList copy = list;
    for (const TweenHandle& h : copy) h.Kill(complete);
}

// --- what the game calls ---

void TweenControl::DelayCall(Object* trans, float delay, Action action, TweenCallback onComplete,
                             bool ignoreTimeScale) {
    // The waiting time belongs to the call itself, so Run gets a start delay of 0; passing the
    // delay there as well would make it wait twice. The action is the call's own work, and
    // onComplete is a separate callback set by Run.
    auto call = std::make_shared<engine::DelayedCall>(delay, std::move(action));
    call->SetIgnoreTimeScale(ignoreTimeScale);
    Run(trans, std::move(call), std::move(onComplete), EaseType::Linear, 0, tweenDic);
}

void TweenControl::ScaleFromZero(Object* gameObj, float time, TweenCallback onComplete,
                                 EaseType easeType, float delay) {
    // This pair of checks recurs in the operations below: a debug build stops on a null object,
    // and with NDEBUG the method returns before anything starts, so onComplete is not called.
    assert(gameObj);
    if (!gameObj) return;
    // The scale drops to zero before the object is activated, so it does not show at its old size
    // during the delay. The end is scale one, whatever the scale was before.
    gameObj->SetLocalScale(Vec3::Zero());
    gameObj->SetActive(true);
    Run(gameObj, engine::TweenLocalScale(gameObj, Vec3::One(), time), std::move(onComplete),
        easeType, delay, tweenerDic);
}

void TweenControl::ScaleFromOne(Object* gameObj, float time, TweenCallback onComplete,
                                EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    // Takes effect at once, even with a delay. Nothing here deactivates the object at the end; it
    // stays active at scale zero unless onComplete hides it.
    gameObj->SetLocalScale(Vec3::One());
    Run(gameObj, engine::TweenLocalScale(gameObj, Vec3::Zero(), time), std::move(onComplete),
        easeType, delay, tweenerDic);
}

void TweenControl::Shake(Object* target, float time, Vec3 strength, int vibrato,
                         ShakeType shakeType, float randomness, bool snapping, bool fadeOut,
                         TweenCallback onComplete, EaseType easeType, float delay) {
    assert(target);
    if (!target) return;
    std::shared_ptr<engine::Tween> shake;
    // Only the position shake takes the snapping flag; for the other two kinds it has no effect.
    switch (shakeType) {
        case ShakeType::ShakeTypePosition:
            shake = engine::ShakeLocalPosition(target, time, strength, vibrato, randomness,
                                               snapping, fadeOut);
            break;
        case ShakeType::ShakeTypeRotate:
            shake =
                engine::ShakeLocalRotation(target, time, strength, vibrato, randomness, fadeOut);
            break;
        case ShakeType::ShakeTypeScale:
            shake = engine::ShakeLocalScale(target, time, strength, vibrato, randomness, fadeOut);
            break;
    }
    if (!shake) return;  // not a shake type: nothing starts
    Run(target, std::move(shake), std::move(onComplete), easeType, delay, tweenerDic);
}

void TweenControl::MoveRectX2(Object* gameObj, float X, float time, TweenCallback onComplete,
                              EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    // Drives the anchored x alone and leaves y free, so MoveFollowBenzier can run it beside
    // MoveRectY2 on the same object. MoveRectX differs in that it drives the world x.
    Run(gameObj, engine::TweenAnchoredX(gameObj, X, time), std::move(onComplete), easeType, delay,
        tweenerDic);
}

void TweenControl::MoveRectY2(Object* gameObj, float Y, float time, TweenCallback onComplete,
                              EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    Run(gameObj, engine::TweenAnchoredY(gameObj, Y, time), std::move(onComplete), easeType, delay,
        tweenerDic);
}

// Does nothing for an owner without an entry in tweenerDic, even if the library has tweens aimed
// at that object.
void TweenControl::KillTweener(const OwnerKey& trans, bool complete) {
    auto it = tweenerDic.find(trans);
    if (it == tweenerDic.end()) return;
    KillList(it->second, complete);
    // KillTarget selects by object and not by table, so it is not limited to the list just killed.
    // It is skipped when the owner is gone.
    if (Object* obj = trans.get()) TweenSystem::Ensure().KillTarget(obj, complete);
    // Erases by key, not through the iterator: the callbacks run by the kills may have changed the
    // table and removed this entry already.
    tweenerDic.erase(trans);
}

// Acts on the whole tween system and not on the tables, so tweens started without an owner are
// paused too.
void TweenControl::PauseAll() {
    TweenSystem::Ensure().PauseAll();
}

void TweenControl::PlayAll() {
    TweenSystem::Ensure().PlayAll();
}

// --- registration, lookup, kill hooks ---

void TweenControl::AddTweener(const OwnerKey& tr, TweenHandle tweener) {
    // The owner was destroyed before its list was made, so the destroy count will not move for it;
    // the flag makes the next Frame remove the list.
    if (!tr.get()) sweepDue_ = true;
    tweenerDic[tr].push_back(std::move(tweener));
}

void TweenControl::AddTween(const OwnerKey& tr, TweenHandle tween) {
    if (!tr.get()) sweepDue_ = true;
    tweenDic[tr].push_back(std::move(tween));
}

void TweenControl::AddSequence(const OwnerKey& tr, TweenHandle sequen) {
    AddTween(tr, std::move(sequen));
}

// Returns a copy, so a caller can loop over it while callbacks edit the stored list.
TweenControl::TweenList TweenControl::GetTween(const OwnerKey& trans) {
    auto it = tweenDic.find(trans);
    return it == tweenDic.end() ? TweenList{} : it->second;
}

TweenControl::TweenList TweenControl::GetTweener(const OwnerKey& trans) {
    auto it = tweenerDic.find(trans);
    return it == tweenerDic.end() ? TweenList{} : it->second;
}

void TweenControl::OnKillFuntion(const OwnerKey& tr) {
    DropEnded(tweenerDic, tr);
}

void TweenControl::OnKillFuntionTween(const OwnerKey& tr) {
    DropEnded(tweenDic, tr);
}

// Only forgets the handles: the tweens run on, out of reach of the per-owner controls. Their kill
// hooks then find no entry and do nothing.
void TweenControl::ClearDic() {
    tweenDic.clear();
    tweenerDic.clear();
}

void TweenControl::KillAll(bool onComplete) {
    TweenSystem::Ensure().KillAll(onComplete);
    tweenerDic.clear();
    tweenDic.clear();
}

// --- further tweens ---

void TweenControl::Move(Object* gameObj, Vec3 target, float time, TweenCallback onComplete,
                        EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    Run(gameObj, engine::TweenPosition(gameObj, target, time), std::move(onComplete), easeType,
        delay, tweenerDic);
}

void TweenControl::MoveLocal(Object* gameObj, Vec3 target, float time, TweenCallback onComplete,
                             EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    Run(gameObj, engine::TweenLocalPosition(gameObj, target, time), std::move(onComplete), easeType,
        delay, tweenerDic);
}

void TweenControl::MoveRect2(Object* gameObj, Vec3 target, float time, TweenCallback onComplete,
                             EaseType easeType, float delay) {
    Move(gameObj, target, time, std::move(onComplete), easeType, delay);
}

void TweenControl::MoveRect(Object* gameObj, Vec2 target, float time, TweenCallback onComplete,
                            EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    Run(gameObj, engine::TweenAnchored(gameObj, target, time), std::move(onComplete), easeType,
        delay, tweenerDic);
}

void TweenControl::MoveRectLoop(Object* gameObj, Vec2 target, float time, int loops,
                                TweenCallback onComplete, EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    auto t = engine::TweenAnchored(gameObj, target, time);
    // Each pass counts as one loop, so 2 goes there and back, and an odd count ends at the target.
    // With -1 the tween does not finish by itself, so onComplete does not come from running out.
    t->SetLoops(loops, engine::LoopType::Yoyo);
    Run(gameObj, std::move(t), std::move(onComplete), easeType, delay, tweenerDic);
}

void TweenControl::MoveRectNew(Object* gameObj, Vec2 from, Vec2 target, float time,
                               TweenCallback onComplete, EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    // Places the rectangle now, so it already waits at the start point during a delay; From then
    // gives the tween that same start value.
    gameObj->SetAnchored(from);
    auto t = engine::TweenAnchored(gameObj, target, time);
    t->From(from);
    Run(gameObj, std::move(t), std::move(onComplete), easeType, delay, tweenerDic);
}

void TweenControl::MoveRectXY(Object* gameObj, float X, float Y, float time,
                              TweenCallback onComplete, EaseType easeType, float delay) {
    MoveRect(gameObj, Vec2{X, Y}, time, std::move(onComplete), easeType, delay);
}

void TweenControl::MoveRectX(Object* gameObj, float X, float time, TweenCallback onComplete,
                             EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    Run(gameObj, engine::TweenPositionX(gameObj, X, time), std::move(onComplete), easeType, delay,
        tweenerDic);
}

void TweenControl::MoveRectY(Object* gameObj, float Y, float time, TweenCallback onComplete,
                             EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    Run(gameObj, engine::TweenPositionY(gameObj, Y, time), std::move(onComplete), easeType, delay,
        tweenerDic);
}

void TweenControl::ChangeRectSize(Object* gameObj, Vec2 size, float time, TweenCallback onComplete,
                                  EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    Run(gameObj, engine::TweenSize(gameObj, size, time), std::move(onComplete), easeType, delay,
        tweenerDic);
}

void TweenControl::Scale(Object* gameObj, Vec3 scale, float time, TweenCallback onComplete,
                         EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    Run(gameObj, engine::TweenLocalScale(gameObj, scale, time), std::move(onComplete), easeType,
        delay, tweenerDic);
}

void TweenControl::HightLight(Object* gameObj, float from, float to, float time, EaseType easeType,
                              float delay) {
    assert(gameObj);
    if (!gameObj) return;
    // The pulse is relative to the scale at the time of the call: with scale 2 and the default
    // factors it swings between 2 and 2.2. Each swing one way takes the given time.
    Vec3 base = gameObj->localScale();
    gameObj->SetLocalScale(base * from);
    auto t = engine::TweenLocalScale(gameObj, base * to, time);
    t->From(base * from);
    t->SetLoops(-1, engine::LoopType::Yoyo);
    Run(gameObj, std::move(t), nullptr, easeType, delay, tweenerDic);
}

void TweenControl::FadeAnfa(Object* gameObj, ColorAccess color, float endValue, float time,
                            TweenCallback onComplete, EaseType easeType, float delay) {
    assert(gameObj && color.get && color.set);
    if (!gameObj) return;
    // The colour is reached only through the two functions, which move into the tween; gameObj
    // serves as target and owner, so kills by object find the fade.
    Run(gameObj,
        engine::TweenAlpha(gameObj, std::move(color.get), std::move(color.set), endValue, time),
        std::move(onComplete), easeType, delay, tweenerDic);
}

void TweenControl::FadeAnfaText(Object* gameObj, ColorAccess color, float endValue, float time,
                                TweenCallback onComplete, EaseType easeType, float delay) {
    FadeAnfa(gameObj, std::move(color), endValue, time, std::move(onComplete), easeType, delay);
}

void TweenControl::ColorTo(Object* gameObj, ColorAccess color, engine::Color endValue, float time,
                           TweenCallback onComplete, EaseType easeType, float delay) {
    assert(gameObj && color.get && color.set);
    if (!gameObj) return;
    Run(gameObj,
        engine::TweenColor(gameObj, std::move(color.get), std::move(color.set), endValue, time),
        std::move(onComplete), easeType, delay, tweenerDic);
}

void TweenControl::Flip(Object* gameObj, float time, TweenCallback onComplete, EaseType easeType,
                        float delay) {
    assert(gameObj);
    if (!gameObj) return;
    auto t = engine::TweenLocalEuler(gameObj, gameObj->localEuler(), time);
    // The end is given as a function, so the angle can be read when the tween needs it, for
    // instance after a delay, and not fixed now. The lambda holds a raw pointer and relies on the
    // tween being killed with its owner, which Run sets.
    t->EndAt([gameObj] { return gameObj->localEuler() + Vec3{0, 180, 0}; });
    Run(gameObj, std::move(t), std::move(onComplete), easeType, delay, tweenerDic);
}

void TweenControl::LocalRotate(Object* gameObj, Vec3 euler, float time, TweenCallback onComplete,
                               EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    // The angles go to the tween unchanged: from 350 to 10 it turns back through 340 degrees,
    // where LocalRotateFast goes forward through 20.
    Run(gameObj, engine::TweenLocalEuler(gameObj, euler, time), std::move(onComplete), easeType,
        delay, tweenerDic);
}

void TweenControl::LocalRotateFast(Object* gameObj, Vec3 euler, float time,
                                   TweenCallback onComplete, EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    auto t = engine::TweenLocalEuler(gameObj, euler, time);
    t->EndAt([gameObj, euler] {
        Vec3 s = gameObj->localEuler();
        // The end is the start plus the short turn and may leave the 0 to 360 range: from 350 to
        // 10 it is 370, so plain interpolation goes the short way.
        return Vec3{s.x + ShortTurn(s.x, euler.x), s.y + ShortTurn(s.y, euler.y),
                    s.z + ShortTurn(s.z, euler.z)};
    });
    Run(gameObj, std::move(t), std::move(onComplete), easeType, delay, tweenerDic);
}

void TweenControl::LocalRotateLoop(Object* gameObj, float time, bool clockwise, EaseType easeType,
                                   float delay) {
    assert(gameObj);
    if (!gameObj) return;
    // y points up, so a clockwise turn on screen lowers the angle.
    float turn = clockwise ? -360.0f : 360.0f;
    auto t = engine::TweenLocalEuler(gameObj, gameObj->localEuler(), time);
    t->EndAt([gameObj, turn] { return gameObj->localEuler() + Vec3{0, 0, turn}; });
    // A full turn ends in the orientation it began with, so restarting shows no jump; Yoyo would
    // unwind the turn instead.
    t->SetLoops(-1, engine::LoopType::Restart);
    Run(gameObj, std::move(t), nullptr, easeType, delay, tweenerDic);
}

void TweenControl::LocalRotateLoopY(Object* gameObj, float time, bool clockwise, EaseType easeType,
                                    float delay) {
    assert(gameObj);
    if (!gameObj) return;
    float turn = clockwise ? -360.0f : 360.0f;
    auto t = engine::TweenLocalEuler(gameObj, gameObj->localEuler(), time);
    t->EndAt([gameObj, turn] { return gameObj->localEuler() + Vec3{0, turn, 0}; });
    t->SetLoops(-1, engine::LoopType::Restart);
    Run(gameObj, std::move(t), nullptr, easeType, delay, tweenerDic);
}

void TweenControl::PunchPosition(Object* gameObj, Vec3 target, float time, int loops,
                                 TweenCallback onComplete, EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    auto t = engine::TweenPosition(gameObj, target, time);
    // A plain move to the target and back by whole passes, with no vibration; PunchScale is the
    // one that uses the library's punch.
    t->SetLoops(loops, engine::LoopType::Yoyo);
    Run(gameObj, std::move(t), std::move(onComplete), easeType, delay, tweenerDic);
}

void TweenControl::PunchScale(Object* gameObj, Vec3 punch, float time, int vibrato,
                              float elasticity, TweenCallback onComplete, EaseType easeType,
                              float delay) {
    assert(gameObj);
    if (!gameObj) return;
    Run(gameObj, engine::PunchLocalScale(gameObj, punch, time, vibrato, elasticity),
        std::move(onComplete), easeType, delay, tweenerDic);
}

void TweenControl::ValueTo(Object* trans, float from, float to, float time,
                           std::function<void(float)> onUpdate, TweenCallback onComplete,
                           EaseType easeType, float delay) {
    // There is no getter to read a start value from, so From has to supply it. onUpdate must hold
    // a function, since it is called without a check.
    auto t = std::make_shared<engine::PropertyTween<float>>(
        nullptr, [onUpdate = std::move(onUpdate)](const float& v) { onUpdate(v); }, to, time);
    t->From(from);
    Run(trans, std::move(t), std::move(onComplete), easeType, delay, tweenDic);
}

void TweenControl::ValueTo(Object* trans, std::function<float()> getter,
                           std::function<void(float)> setter, float to, float time,
                           TweenCallback onComplete, EaseType easeType, float delay) {
    auto t = std::make_shared<engine::PropertyTween<float>>(
        std::move(getter), [setter = std::move(setter)](const float& v) { setter(v); }, to, time);
    // Built by hand, so the target must be set here for KillTarget to find the tween by its
    // object.
    t->SetTarget(trans);
    Run(trans, std::move(t), std::move(onComplete), easeType, delay, tweenerDic);
}

void TweenControl::Jump(Object* gameObj, Vec3 endValue, float jumpPower, int numJumps, float time,
                        TweenCallback onComplete, EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    // Filed in tweenDic as a sequence, so PauseTween reaches a jump and PauseTweener does not.
    Run(gameObj, engine::JumpPosition(gameObj, endValue, jumpPower, numJumps, time),
        std::move(onComplete), easeType, delay, tweenDic);
}

void TweenControl::JumpRect(Object* gameObj, Vec2 endValue, float jumpPower, int numJumps,
                            float time, TweenCallback onComplete, EaseType easeType, float delay) {
    assert(gameObj);
    if (!gameObj) return;
    Run(gameObj, engine::JumpAnchored(gameObj, endValue, jumpPower, numJumps, time),
        std::move(onComplete), easeType, delay, tweenDic);
}

void TweenControl::MoveFollowBenzier(Object* gameObj, Vec2 target, float time,
                                     TweenCallback onComplete, float delay) {
    // Both end in the same update; the one started second runs second, so the callback sees
    // the rectangle at its target.
    MoveRectX2(gameObj, target.x, time, nullptr, EaseType::Linear, delay);
    // With OutQuad, y covers 1 - (1 - t)^2 of its way. Going from (0, 0) to (100, 100), the object
    // is at (50, 75) at half time. Only this second tween carries onComplete, so it is called once
    // for the pair.
    MoveRectY2(gameObj, target.y, time, std::move(onComplete), EaseType::OutQuad, delay);
}

void TweenControl::MoveFollowBenzierHorizontal(Object* gameObj, Vec2 target, float time,
                                               TweenCallback onComplete, float delay) {
    MoveRectY2(gameObj, target.y, time, nullptr, EaseType::Linear, delay);
    // The axes swap roles: at half time the same move is at (75, 50). The tween with the callback
    // is again started second.
    MoveRectX2(gameObj, target.x, time, std::move(onComplete), EaseType::OutQuad, delay);
}

// --- per-owner controls ---

void TweenControl::PlayTween(const OwnerKey& trans) {
    for (const TweenHandle& h : GetTween(trans)) h.Play();
}

void TweenControl::PauseTween(const OwnerKey& trans) {
    for (const TweenHandle& h : GetTween(trans)) h.Pause();
}

void TweenControl::PlayTweener(const OwnerKey& trans, TweenCallback onComplete) {
    for (const TweenHandle& h : GetTweener(trans)) {
        h.Play();
        // Each tween in the list gets the callback, so an owner with three tweeners can have it
        // called three times, not once when all are done.
        if (onComplete) h.OnComplete(onComplete);
    }
}

void TweenControl::PauseTweener(const OwnerKey& trans) {
    for (const TweenHandle& h : GetTweener(trans)) h.Pause();
}

// Reaches the tweens recorded at this moment in both tables; one started later for the same owner
// is not affected.
void TweenControl::SetTimeScaleTrans(const OwnerKey& trans, float value) {
    for (const TweenHandle& h : GetTween(trans)) h.SetTimeScale(value);
    for (const TweenHandle& h : GetTweener(trans)) h.SetTimeScale(value);
}

void TweenControl::KillTween(const OwnerKey& trans, bool complete) {
    auto it = tweenDic.find(trans);
    if (it == tweenDic.end()) return;
    KillList(it->second, complete);
    if (Object* obj = trans.get()) TweenSystem::Ensure().KillTarget(obj, complete);
    tweenDic.erase(trans);
}

// Ends everything the owner has in tweenDic, including jumps and callback-fed values, not just
// delayed calls. Unlike KillTween it does not call KillTarget.
void TweenControl::KillDelayCall(const OwnerKey& trans, bool complete) {
    KillList(GetTween(trans), complete);
}

// Ends all of the owner's entries in tweenerDic, moves and scales as well as fades.
void TweenControl::KillFadeAnfa(const OwnerKey& trans, bool complete) {
    KillList(GetTweener(trans), complete);
}

void TweenControl::KillSequence(const OwnerKey& trans, bool complete) {
    // Sequences are recorded with the owner's delayed calls, so that is the list to look for.
    if (tweenDic.find(trans) == tweenDic.end()) return;
    // Works by object instead of walking the list; for a destroyed owner only the list is dropped.
    if (Object* obj = trans.get()) TweenSystem::Ensure().KillTarget(obj, complete);
    tweenDic.erase(trans);
}

void TweenControl::KillAllTweenTrans(const OwnerKey& trans, bool complete) {
    KillTween(trans, complete);
    KillTweener(trans, complete);
    // KillTween has already removed the owner's tweenDic list, so this finds something only if a
    // callback during KillTweener recorded a new entry there.
    KillDelayCall(trans, complete);
}

}  // namespace Scuffleton
