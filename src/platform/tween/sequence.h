#pragma once
#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace engine {

// Tweens laid out on one timeline and run as one tween. Items are driven by the sequence: they
// take their start values when the timeline reaches them, and their completion callbacks run
// when it passes their end. Build it completely before starting it.
class Sequence : public Tween {
  public:
    Sequence() : Tween(0) {}

    // At the end of what was appended so far.
    Sequence& Append(std::shared_ptr<Tween> tween);
    // Alongside the last appended item (same start).
    Sequence& Join(std::shared_ptr<Tween> tween);
    // At `at` seconds of the timeline; does not move where the next Append goes.
    Sequence& Insert(float at, std::shared_ptr<Tween> tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback cb);

    size_t size() const { return items_.size(); }
    // Also false when an item's target or owner is gone.
    bool Alive() const override;

  protected:
    void Apply(float e) override;

  private:
    struct Item {
        std::shared_ptr<Tween> tween;
        double start;
        bool done = false;
    };
    void Add(double at, std::shared_ptr<Tween> tween);

    std::vector<Item> items_;
    double cursor_ = 0;
    double lastStart_ = 0;
    double shown_ = 0;
};

}  // namespace engine
