/*
 * Builds tweens that read and write an object through a pair of small lambdas, and returns them
 * unstarted. Single-property tweens go through Make, shakes and punches construct their own tween
 * classes, and both jumps are adapters around MakeJump, which assembles a sequence. The lambdas
 * hold the raw object pointer and do not check it, so every tween built here must also be given
 * its target. Start values are not read when a factory is called; the getters are only stored for
 * the tween to use later.
 */
#include "platform/tween/object_tweens.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

template <class T>
std::shared_ptr<PropertyTween<T>> Make(Object* obj, typename PropertyTween<T>::Getter get,
                                       typename PropertyTween<T>::Setter set, T end,
                                       float duration) {
    auto t = std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), end, duration);
    t->SetTarget(obj);
    return t;
}

unsigned char AlphaByte(float a) {
    return static_cast<unsigned char>(std::clamp(std::round(a * 255.0f), 0.0f, 255.0f));
}

}  // namespace

std::shared_ptr<PropertyTween<Vec3>> TweenLocalScale(Object* obj, Vec3 end, float duration) {
    return Make<Vec3>(
        obj, [obj] { return obj->localScale(); }, [obj](const Vec3& v) { obj->SetLocalScale(v); },
        end, duration);
}

std::shared_ptr<PropertyTween<Vec3>> TweenLocalPosition(Object* obj, Vec3 end, float duration) {
    return Make<Vec3>(
        obj, [obj] { return obj->localPosition(); },
        [obj](const Vec3& v) { obj->SetLocalPosition(v); }, end, duration);
}

std::shared_ptr<PropertyTween<Vec3>> TweenPosition(Object* obj, Vec3 end, float duration) {
    return Make<Vec3>(
        obj, [obj] { return obj->position(); }, [obj](const Vec3& v) { obj->SetPosition(v); }, end,
        duration);
}

std::shared_ptr<PropertyTween<float>> TweenPositionX(Object* obj, float end, float duration) {
    return Make<float>(
        obj, [obj] { return obj->position().x; },
        [obj](const float& x) {
            // The position is read afresh at each step and only x is replaced, so a tween of y or
            // other code moving the object meanwhile keeps its effect.
            Vec3 p = obj->position();
            p.x = x;
            obj->SetPosition(p);
        },
        end, duration);
}

std::shared_ptr<PropertyTween<float>> TweenPositionY(Object* obj, float end, float duration) {
    return Make<float>(
        obj, [obj] { return obj->position().y; },
        [obj](const float& y) {
            Vec3 p = obj->position();
            p.y = y;
            obj->SetPosition(p);
        },
        end, duration);
}

// Angles are blended as plain numbers, component by component, with no search for the shorter way
// round: from 350 to 10 the value passes 180 halfway.
std::shared_ptr<PropertyTween<Vec3>> TweenLocalEuler(Object* obj, Vec3 end, float duration) {
    return Make<Vec3>(
        obj, [obj] { return obj->localEuler(); }, [obj](const Vec3& v) { obj->SetLocalEuler(v); },
        end, duration);
}

std::shared_ptr<PropertyTween<Vec2>> TweenAnchored(Object* obj, Vec2 end, float duration) {
    return Make<Vec2>(
        obj, [obj] { return obj->anchoredPosition(); },
        [obj](const Vec2& v) { obj->SetAnchored(v); }, end, duration);
}

std::shared_ptr<PropertyTween<float>> TweenAnchoredX(Object* obj, float end, float duration) {
    return Make<float>(
        obj, [obj] { return obj->anchoredPosition().x; },
        [obj](const float& x) { obj->SetAnchoredX(x); }, end, duration);
}

std::shared_ptr<PropertyTween<float>> TweenAnchoredY(Object* obj, float end, float duration) {
    return Make<float>(
        obj, [obj] { return obj->anchoredPosition().y; },
        [obj](const float& y) { obj->SetAnchoredY(y); }, end, duration);
}

std::shared_ptr<PropertyTween<Vec2>> TweenSize(Object* obj, Vec2 end, float duration) {
    return Make<Vec2>(
        obj, [obj] { return obj->size; }, [obj](const Vec2& v) { obj->size = v; }, end, duration);
}

// `obj` serves only as the target here; the value is reached through the caller's accessors alone.
// Whatever else those capture must stay alive as long as the tween can run.
std::shared_ptr<PropertyTween<Color>> TweenColor(Object* obj, std::function<Color()> get,
                                                 std::function<void(Color)> set, Color end,
                                                 float duration) {
    return Make<Color>(
        obj, std::move(get), [set = std::move(set)](const Color& c) { set(c); }, end, duration);
}

// The blend runs on a float from 0 to 1 and is rounded to a byte only when written. Each write
// takes the current colour and replaces just its alpha, so red, green and blue may change during
// the fade. Both lambdas need the getter, hence it is copied rather than moved.
std::shared_ptr<PropertyTween<float>> TweenAlpha(Object* obj, std::function<Color()> get,
                                                 std::function<void(Color)> set, float end,
                                                 float duration) {
    return Make<float>(
        obj, [get] { return get().a / 255.0f; },
        [get, set = std::move(set)](const float& a) { set(get().WithAlpha(AlphaByte(a))); }, end,
        duration);
}

std::shared_ptr<ShakeTween> ShakeLocalPosition(Object* obj, float duration, Vec3 strength,
                                               int vibrato, float randomness, bool snapping,
                                               bool fadeOut) {
    auto t = std::make_shared<ShakeTween>(
        [obj] { return obj->localPosition(); }, [obj](const Vec3& v) { obj->SetLocalPosition(v); },
        duration, strength, vibrato, randomness, snapping, fadeOut);
    t->SetTarget(obj);
    return t;
}

// Snapping is offered for positions only; rotation and scale shakes pass false for it.
std::shared_ptr<ShakeTween> ShakeLocalRotation(Object* obj, float duration, Vec3 strength,
                                               int vibrato, float randomness, bool fadeOut) {
    auto t = std::make_shared<ShakeTween>([obj] { return obj->localEuler(); },
                                          [obj](const Vec3& v) { obj->SetLocalEuler(v); }, duration,
                                          strength, vibrato, randomness, false, fadeOut);
    t->SetTarget(obj);
    return t;
}

std::shared_ptr<ShakeTween> ShakeLocalScale(Object* obj, float duration, Vec3 strength, int vibrato,
                                            float randomness, bool fadeOut) {
    auto t = std::make_shared<ShakeTween>([obj] { return obj->localScale(); },
                                          [obj](const Vec3& v) { obj->SetLocalScale(v); }, duration,
                                          strength, vibrato, randomness, false, fadeOut);
    t->SetTarget(obj);
    return t;
}

std::shared_ptr<PunchTween> PunchLocalScale(Object* obj, Vec3 punch, float duration, int vibrato,
                                            float elasticity) {
    auto t = std::make_shared<PunchTween>([obj] { return obj->localScale(); },
                                          [obj](const Vec3& v) { obj->SetLocalScale(v); }, duration,
                                          punch, vibrato, elasticity);
    t->SetTarget(obj);
    return t;
}

// Splits the jump into two parts that run side by side over the same duration: a chain of rises
// and falls that writes only y, and one tween that writes only x and z. Ends that depend on the
// starting height are computed through EndAt when each piece begins, so the jump may be built well
// before it is played.
std::shared_ptr<Sequence> MakeJump(Object* target, std::function<Vec3()> get,
                                   std::function<void(const Vec3&)> set, Vec3 end, float power,
                                   int jumps, float duration) {
    // Zero or fewer jumps would divide by zero below or leave no vertical movement, so at least
    // one arc is made.
    jumps = std::max(jumps, 1);
    auto seq = std::make_shared<Sequence>();
    seq->SetTarget(target);
    // The arcs are laid out from the height where the jump begins, taken when it begins.
    auto startY = std::make_shared<float>(0.0f);
    // This has to come before the first rise, whose end is worked out from the stored height. The
    // height is shared by pointer because the callback and the end functions outlive this call.
    seq->AppendCallback([startY, get] { *startY = get().y; });

    auto getY = [get] { return get().y; };
    // Reads the whole vector back and changes y alone; writing a remembered vector would undo the
    // sideways movement made in the meantime.
    auto setY = [get, set](const float& y) {
        Vec3 v = get();
        v.y = y;
        set(v);
    };
    // Each jump takes two halves, so the arcs fill the duration exactly as the sideways tween
    // does: 1.2 seconds and 3 jumps give 0.2 per half.
    float half = duration / (2.0f * jumps);
    for (int k = 0; k < jumps; ++k) {
        // The 0 is only a placeholder end, replaced by EndAt. No start is given, so the rise sets
        // off from wherever the previous fall left y.
        auto rise = std::make_shared<PropertyTween<float>>(getY, setY, 0.0f, half);
        // The peak lies `power` above the middle of this jump's share of the line. From height 0
        // to 60 in 3 jumps with power 100, the peaks are 110, 130 and 150.
        rise->EndAt([startY, end, k, jumps, power] {
            return LerpValue(*startY, end.y, (k + 0.5f) / jumps) + power;
        });
        rise->SetEase(Ease::OutQuad).SetTarget(target);
        auto fall = std::make_shared<PropertyTween<float>>(getY, setY, 0.0f, half);
        // In the same example the landings are at 20, 40 and 60. The last one takes end.y itself,
        // so no rounding from the interpolation can shift the final height.
        fall->EndAt([startY, end, k, jumps] {
            return k + 1 == jumps ? end.y : LerpValue(*startY, end.y, (k + 1.0f) / jumps);
        });
        fall->SetEase(Ease::InQuad).SetTarget(target);
        seq->Append(rise);
        seq->Append(fall);
    }

    // The Vec2 carries z in its y slot, on reading, on writing and in the end value alike.
    auto across = std::make_shared<PropertyTween<Vec2>>(
        [get] {
            return Vec2{get().x, get().z};
        },
        [get, set](const Vec2& xz) {
            Vec3 v = get();
            v.x = xz.x;
            v.z = xz.y;
            set(v);
        },
        Vec2{end.x, end.z}, duration);
    across->SetTarget(target);
    // Inserted at time 0 to run alongside the arcs; appending it would start it only after the
    // last fall.
    seq->Insert(0, across);
    return seq;
}

std::shared_ptr<Sequence> JumpPosition(Object* obj, Vec3 end, float power, int jumps,
                                       float duration) {
    return MakeJump(
        obj, [obj] { return obj->position(); }, [obj](const Vec3& v) { obj->SetPosition(v); }, end,
        power, jumps, duration);
}

// The anchored position has no depth, so z is filled with 0 at both ends and dropped again when
// written.
std::shared_ptr<Sequence> JumpAnchored(Object* obj, Vec2 end, float power, int jumps,
                                       float duration) {
    return MakeJump(
        obj,
        [obj] {
            return Vec3{obj->anchoredPosition(), 0};
        },
        [obj](const Vec3& v) { obj->SetAnchored(v.xy()); }, Vec3{end, 0}, power, jumps, duration);
}

}  // namespace engine
