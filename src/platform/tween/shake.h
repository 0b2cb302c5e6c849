#pragma once
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace engine {

// Shakes a 3-component property around its value when the run begins and ends exactly on it.
// The offset moves through random waypoints, about `vibrato` per second, each at most `strength`
// on every axis. Each new direction strays from the reverse of the previous one by up to
// `randomness` degrees (180: any direction). With `fadeOut` the amplitude falls linearly to zero.
// The z axis swings with x, so a rotation shake about z alternates as a sideways shake does.
// Waypoints come from the engine's seeded generator.
class ShakeTween : public Tween {
  public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;

    ShakeTween(Getter get, Setter set, float duration, Vec3 strength, int vibrato, float randomness,
               bool snapping, bool fadeOut);

    Vec3 startValue() const { return start_; }
    const std::vector<Vec3>& waypoints() const { return points_; }

  protected:
    void Begin() override;
    void Apply(float e) override;

  private:
    Getter get_;
    Setter set_;
    Vec3 strength_;
    int vibrato_;
    float randomness_;
    bool snapping_;
    bool fadeOut_;
    Vec3 start_{};
    std::vector<Vec3> points_;  // offset at the end of each segment; the last is zero
};

// A punch: the property swings towards `punch` and back through its start value, `vibrato`
// half-swings per second, fading out and ending exactly at the start. The swings to the other
// side are `elasticity` (0..1) as wide.
class PunchTween : public Tween {
  public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;

    PunchTween(Getter get, Setter set, float duration, Vec3 punch, int vibrato, float elasticity);

  protected:
    void Begin() override { start_ = get_(); }
    void Apply(float e) override;

  private:
    Getter get_;
    Setter set_;
    Vec3 punch_;
    int halfSwings_;
    float elasticity_;
    Vec3 start_{};
};

}  // namespace engine
