#pragma once
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace engine {

inline float LerpValue(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline Vec3 LerpValue(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline Color LerpValue(Color a, Color b, float t) {
    auto ch = [t](unsigned char x, unsigned char y) {
        float v = std::round(LerpValue(float(x), float(y), t));
        return static_cast<unsigned char>(std::clamp(v, 0.0f, 255.0f));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// Drives one property from its value when the run begins (or a given start) to an end value,
// through a getter and a setter.
template <class T>
class PropertyTween : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTween(Getter get, Setter set, T end, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(end) {}

    // Starts from this value instead of the property's value when the run begins (the getter
    // may then be empty).
    PropertyTween& From(T from) {
        from_ = from;
        hasFrom_ = true;
        return *this;
    }
    // Works out the end value when the run begins, for ends relative to the value then.
    PropertyTween& EndAt(std::function<T()> end) {
        endAt_ = std::move(end);
        return *this;
    }
    const T& startValue() const { return from_; }
    const T& endValue() const { return to_; }

  protected:
    void Begin() override {
        if (!hasFrom_) from_ = get_();
        if (endAt_) to_ = endAt_();
    }
    void Apply(float e) override {
        // Exact ends: a finished (or yoyo-returned) tween lands precisely on its value.
        if (e == 1)
            set_(to_);
        else if (e == 0)
            set_(from_);
        else
            set_(LerpValue(from_, to_, e));
    }

  private:
    Getter get_;
    Setter set_;
    std::function<T()> endAt_;
    T from_{};
    T to_;
    bool hasFrom_ = false;
};

// Runs `body` once after `delay` seconds, then the completion callback, in the same frame.
class DelayedCall : public Tween {
  public:
    DelayedCall(float delay, TweenCallback body) : Tween(delay), body_(std::move(body)) {
        showsNothing_ = true;
    }

  protected:
    void Apply(float) override {}
    void Finished() override {
        if (body_) body_();
    }

  private:
    TweenCallback body_;
};

}  // namespace engine
