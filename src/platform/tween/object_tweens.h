#pragma once
#include <functional>
#include <memory>

#include "platform/core/object.h"
#include "platform/tween/property_tween.h"
#include "platform/tween/sequence.h"
#include "platform/tween/shake.h"

namespace engine {

// Ready-made tweens of a scene object's transform and screen rectangle. Each has the object as
// its target, so it stops untouched when the object is destroyed. They are not started: set them
// up, then hand them to TweenSystem::Start (or to a sequence).

std::shared_ptr<PropertyTween<Vec3>> TweenLocalScale(Object* obj, Vec3 end, float duration);
std::shared_ptr<PropertyTween<Vec3>> TweenLocalPosition(Object* obj, Vec3 end, float duration);
std::shared_ptr<PropertyTween<Vec3>> TweenPosition(Object* obj, Vec3 end, float duration);
// One component of the world position; the others are left alone.
std::shared_ptr<PropertyTween<float>> TweenPositionX(Object* obj, float end, float duration);
std::shared_ptr<PropertyTween<float>> TweenPositionY(Object* obj, float end, float duration);
std::shared_ptr<PropertyTween<Vec3>> TweenLocalEuler(Object* obj, Vec3 end, float duration);
std::shared_ptr<PropertyTween<Vec2>> TweenAnchored(Object* obj, Vec2 end, float duration);
// One component of the anchored position; the other is left alone.
std::shared_ptr<PropertyTween<float>> TweenAnchoredX(Object* obj, float end, float duration);
std::shared_ptr<PropertyTween<float>> TweenAnchoredY(Object* obj, float end, float duration);
std::shared_ptr<PropertyTween<Vec2>> TweenSize(Object* obj, Vec2 end, float duration);
// Colour and alpha (0..1) of whatever `obj` shows, through the caller's accessors.
std::shared_ptr<PropertyTween<Color>> TweenColor(Object* obj, std::function<Color()> get,
                                                 std::function<void(Color)> set, Color end,
                                                 float duration);
std::shared_ptr<PropertyTween<float>> TweenAlpha(Object* obj, std::function<Color()> get,
                                                 std::function<void(Color)> set, float end,
                                                 float duration);

std::shared_ptr<ShakeTween> ShakeLocalPosition(Object* obj, float duration, Vec3 strength,
                                               int vibrato, float randomness, bool snapping,
                                               bool fadeOut);
std::shared_ptr<ShakeTween> ShakeLocalRotation(Object* obj, float duration, Vec3 strength,
                                               int vibrato, float randomness, bool fadeOut);
std::shared_ptr<ShakeTween> ShakeLocalScale(Object* obj, float duration, Vec3 strength, int vibrato,
                                            float randomness, bool fadeOut);
std::shared_ptr<PunchTween> PunchLocalScale(Object* obj, Vec3 punch, float duration, int vibrato,
                                            float elasticity);

// A jump: the horizontal (and depth) part moves linearly to `end` while the vertical part makes
// `jumps` arcs of `power` above the line from start to end, landing exactly on `end`. Built as a
// sequence of rises (OutQuad) and falls (InQuad), which together trace parabolas.
std::shared_ptr<Sequence> MakeJump(Object* target, std::function<Vec3()> get,
                                   std::function<void(const Vec3&)> set, Vec3 end, float power,
                                   int jumps, float duration);
std::shared_ptr<Sequence> JumpPosition(Object* obj, Vec3 end, float power, int jumps,
                                       float duration);
std::shared_ptr<Sequence> JumpAnchored(Object* obj, Vec2 end, float power, int jumps,
                                       float duration);

}  // namespace engine
