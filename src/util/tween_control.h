#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace Scuffleton {

// Easing of a tween; converted to the tween library's curve of the same name.
enum class EaseType : std::int32_t {
    Linear = 0,
    OutBack = 1,
    InBack = 2,
    InOutBack = 3,
    InOutQuad = 4,
    InQuad = 5,
    OutQuad = 6,
};

// The property that Shake disturbs.
enum class ShakeType : std::int32_t {
    ShakeTypePosition = 0,
    ShakeTypeRotate = 1,
    ShakeTypeScale = 2,
};

// The name of an easing value; empty for a value outside the enumeration.
std::string_view EaseTypeName(EaseType type);

// Reads and writes the colour of whatever an object shows (image, label, any graphic), so the
// colour operations need no UI classes.
struct ColorAccess {
    std::function<engine::Color()> get;
    std::function<void(engine::Color)> set;
};

// The one facade through which the game times things: delays, panel pop-ins, slides, shakes.
// Every tween it starts is recorded under an owner object, for bulk control per owner. Tweens
// and delayed calls never act on destroyed objects: the library kills those whose target or owner
// is gone, and the tables drop the lists of destroyed owners.
class TweenControl : public engine::Component {
  public:
    using Action = std::function<void()>;
    using TweenCallback = std::function<void()>;
    using TweenList = std::vector<engine::TweenHandle>;

    // An owner's identity. It tells when its object is gone and never matches a later object
    // that happens to reuse the address.
    class OwnerKey {
      public:
        OwnerKey(engine::Object* obj)  // implicit: callers just name the owner
            : obj_(obj ? obj->weak() : std::weak_ptr<engine::Object>{}), raw_(obj) {}
        // The owner, or null once it is destroyed.
        engine::Object* get() const {
            // Game thread only, as engine::Ref: an unexpired owner cannot go while in use.
            if (obj_.expired()) return nullptr;
            return raw_->destroyed() ? nullptr : raw_;
        }
        bool operator<(const OwnerKey& o) const { return obj_.owner_before(o.obj_); }

      private:
        std::weak_ptr<engine::Object> obj_;
        engine::Object* raw_;
    };
    using Table = std::map<OwnerKey, TweenList>;

    static engine::Ref<TweenControl> _instance;
    static const std::string NAME;
    static Table tweenerDic;
    static Table tweenDic;

    // The single instance, created on first use.
    static TweenControl* GetInstance();
    static TweenControl* Init();

    // --- what the game calls ---
    void DelayCall(engine::Object* trans, float delay, Action action,
                   TweenCallback onComplete = nullptr, bool ignoreTimeScale = false);
    void ScaleFromZero(engine::Object* gameObj, float time = 1, TweenCallback onComplete = nullptr,
                       EaseType easeType = EaseType::OutBack, float delay = 0);
    void ScaleFromOne(engine::Object* gameObj, float time = 1, TweenCallback onComplete = nullptr,
                      EaseType easeType = EaseType::InBack, float delay = 0);
    void Shake(engine::Object* target, float time, engine::Vec3 strength, int vibrato,
               ShakeType shakeType, float randomness = 180, bool snapping = false,
               bool fadeOut = true, TweenCallback onComplete = nullptr,
               EaseType easeType = EaseType::Linear, float delay = 0);
    void MoveRectX2(engine::Object* gameObj, float X, float time = 1,
                    TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                    float delay = 0);
    void MoveRectY2(engine::Object* gameObj, float Y, float time = 1,
                    TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                    float delay = 0);
    void KillTweener(const OwnerKey& trans, bool complete = false);
    void PauseAll();
    void PlayAll();

    // --- registration, lookup, kill hooks ---
    static void AddTweener(const OwnerKey& tr, engine::TweenHandle tweener);
    static void AddTween(const OwnerKey& tr, engine::TweenHandle tween);
    static void AddSequence(const OwnerKey& tr, engine::TweenHandle sequen);
    // The owner's list, or an empty one (not stored) when it has none.
    static TweenList GetTween(const OwnerKey& trans);
    static TweenList GetTweener(const OwnerKey& trans);
    // Remove the owner's entries that no longer refer to a tween.
    static void OnKillFuntion(const OwnerKey& tr);
    static void OnKillFuntionTween(const OwnerKey& tr);
    static void ClearDic();
    // Kills every tween of the app (completing them when `onComplete` is set), then clears both
    // tables.
    void KillAll(bool onComplete = false);

    // --- further tweens, each registered under the object ---
    void Move(engine::Object* gameObj, engine::Vec3 target, float time = 1,
              TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
              float delay = 0);
    void MoveLocal(engine::Object* gameObj, engine::Vec3 target, float time = 1,
                   TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                   float delay = 0);
    // World position of a screen rectangle.
    void MoveRect2(engine::Object* gameObj, engine::Vec3 target, float time = 1,
                   TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                   float delay = 0);
    // Anchored position.
    void MoveRect(engine::Object* gameObj, engine::Vec2 target, float time = 1,
                  TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                  float delay = 0);
    // Anchored position there and back, `loops` runs (-1: forever).
    void MoveRectLoop(engine::Object* gameObj, engine::Vec2 target, float time = 1, int loops = -1,
                      TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                      float delay = 0);
    // Puts the rectangle at `from` at once, then moves its anchored position to `target`.
    void MoveRectNew(engine::Object* gameObj, engine::Vec2 from, engine::Vec2 target,
                     float time = 1, TweenCallback onComplete = nullptr,
                     EaseType easeType = EaseType::Linear, float delay = 0);
    void MoveRectXY(engine::Object* gameObj, float X, float Y, float time = 1,
                    TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                    float delay = 0);
    // One component of the world position.
    void MoveRectX(engine::Object* gameObj, float X, float time = 1,
                   TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                   float delay = 0);
    void MoveRectY(engine::Object* gameObj, float Y, float time = 1,
                   TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                   float delay = 0);
    void ChangeRectSize(engine::Object* gameObj, engine::Vec2 size, float time = 1,
                        TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                        float delay = 0);
    void Scale(engine::Object* gameObj, engine::Vec3 scale, float time = 1,
               TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
               float delay = 0);
    // Pulses the scale forever between `from` and `to` times the scale it has now.
    void HightLight(engine::Object* gameObj, float from = 1, float to = 1.1f, float time = 0.5f,
                    EaseType easeType = EaseType::Linear, float delay = 0);
    // Alpha (0..1) of an image.
    void FadeAnfa(engine::Object* gameObj, ColorAccess color, float endValue, float time = 1,
                  TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                  float delay = 0);
    // Alpha (0..1) of a label.
    void FadeAnfaText(engine::Object* gameObj, ColorAccess color, float endValue, float time = 1,
                      TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                      float delay = 0);
    void ColorTo(engine::Object* gameObj, ColorAccess color, engine::Color endValue, float time = 1,
                 TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                 float delay = 0);
    // Half a turn about the vertical axis, like a card turning over.
    void Flip(engine::Object* gameObj, float time = 0.5f, TweenCallback onComplete = nullptr,
              EaseType easeType = EaseType::Linear, float delay = 0);
    // To the given local angles, the long way round when they are far (720 is two turns).
    void LocalRotate(engine::Object* gameObj, engine::Vec3 euler, float time = 1,
                     TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                     float delay = 0);
    // To the given local angles by the shortest way on every axis.
    void LocalRotateFast(engine::Object* gameObj, engine::Vec3 euler, float time = 1,
                         TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                         float delay = 0);
    // Spins about the screen axis forever, one turn every `time` seconds.
    void LocalRotateLoop(engine::Object* gameObj, float time = 1, bool clockwise = true,
                         EaseType easeType = EaseType::Linear, float delay = 0);
    // Spins about the vertical axis forever, one turn every `time` seconds.
    void LocalRotateLoopY(engine::Object* gameObj, float time = 1, bool clockwise = true,
                          EaseType easeType = EaseType::Linear, float delay = 0);
    // To a world point and back, `loops` runs (-1: forever; an even count ends at the start).
    void PunchPosition(engine::Object* gameObj, engine::Vec3 target, float time = 0.5f,
                       int loops = -1, TweenCallback onComplete = nullptr,
                       EaseType easeType = EaseType::Linear, float delay = 0);
    void PunchScale(engine::Object* gameObj, engine::Vec3 punch, float time = 0.5f,
                    int vibrato = 10, float elasticity = 1, TweenCallback onComplete = nullptr,
                    EaseType easeType = EaseType::Linear, float delay = 0);
    // A free value from `from` to `to`, handed to `onUpdate`; recorded with the delayed calls.
    void ValueTo(engine::Object* trans, float from, float to, float time,
                 std::function<void(float)> onUpdate, TweenCallback onComplete = nullptr,
                 EaseType easeType = EaseType::Linear, float delay = 0);
    // A property of `trans` through its getter and setter; recorded with its tweeners.
    void ValueTo(engine::Object* trans, std::function<float()> getter,
                 std::function<void(float)> setter, float to, float time,
                 TweenCallback onComplete = nullptr, EaseType easeType = EaseType::Linear,
                 float delay = 0);
    // World position in `numJumps` arcs of `jumpPower` (a sequence).
    void Jump(engine::Object* gameObj, engine::Vec3 endValue, float jumpPower, int numJumps = 1,
              float time = 1, TweenCallback onComplete = nullptr,
              EaseType easeType = EaseType::Linear, float delay = 0);
    // Anchored position in `numJumps` arcs of `jumpPower` (a sequence).
    void JumpRect(engine::Object* gameObj, engine::Vec2 endValue, float jumpPower, int numJumps = 1,
                  float time = 1, TweenCallback onComplete = nullptr,
                  EaseType easeType = EaseType::Linear, float delay = 0);
    // An arc to `target`: x at constant speed while y eases out, which traces a quadratic
    // Bezier curve that rises (or falls) first.
    void MoveFollowBenzier(engine::Object* gameObj, engine::Vec2 target, float time = 1,
                           TweenCallback onComplete = nullptr, float delay = 0);
    // The same arc turned sideways: y at constant speed while x eases out.
    void MoveFollowBenzierHorizontal(engine::Object* gameObj, engine::Vec2 target, float time = 1,
                                     TweenCallback onComplete = nullptr, float delay = 0);

    // --- per-owner controls ---
    void PlayTween(const OwnerKey& trans);
    void PauseTween(const OwnerKey& trans);
    void PlayTweener(const OwnerKey& trans, TweenCallback onComplete = nullptr);
    void PauseTweener(const OwnerKey& trans);
    void SetTimeScaleTrans(const OwnerKey& trans, float value);
    // As KillTweener, on the delayed calls, sequences and free values.
    void KillTween(const OwnerKey& trans, bool complete = false);
    // Kill the owner's entries, keeping its list.
    void KillDelayCall(const OwnerKey& trans, bool complete = false);
    void KillFadeAnfa(const OwnerKey& trans, bool complete = false);
    void KillSequence(const OwnerKey& trans, bool complete = false);
    void KillAllTweenTrans(const OwnerKey& trans, bool complete = false);

    // Drops the lists of destroyed owners, so the tables do not grow from scene to scene.
    void Frame() override;

  private:
    // Shared by every operation: easing, completion callback, start delay, kill hook, start,
    // and the record under `owner` in `table`.
    engine::TweenHandle Run(engine::Object* owner, std::shared_ptr<engine::Tween> tween,
                            TweenCallback onComplete, EaseType easeType, float delay, Table& table);
    static void DropEnded(Table& table, const OwnerKey& tr);
    static void KillList(const TweenList& list, bool complete);

    // The tables may hold lists of gone owners (set when an object is destroyed or a list is
    // made for one that already is).
    static bool sweepDue_;
    static std::uint64_t sweptAt_;
};

}  // namespace Scuffleton
