#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/anim/armature.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace Scuffleton::Game5 {

// The head of a drill unit. It shakes the unit's figure as a warning, drives it across the grid along
// its line and back to its parking place, and stops it when it meets a "Barrier" or leaves
// "BGmatrix".
class HeadCounterSink : public engine::Component {
  public:
    using Action = std::function<void()>;
    static constexpr float kShakeTime = 1.2f;
    static constexpr float kShakeReach = 20;  // the warning shake's offsets, at most
    static constexpr float kDriveTime = 1.0f;
    static constexpr float kReturnTime = 1.5f;
    // After the return, time for the physics steps that see the unit parked.
    static constexpr float kSettle = 0.05f;

    // Farther than this short of the grid's edge it drives towards (and clear of the edges
    // along its line by more than a shake), a moving head can meet nothing it looks for
    // unless a pillar stands on the grid, so its sensor is off there.
    static constexpr float kEdgeBand = 135;

    engine::Vec2 posBegin;
    engine::Ref<engine::Object> parent;
    engine::Ref<engine::Object> grid;  // "BGmatrix"
    engine::Ref<engine::Armature> anim;
    std::vector<int> idTarget;

    void Shake(Action callback = nullptr);
    void MoveCounterSink(bool isback, Action callback = nullptr);

    // Between the start of a warning shake and its end (or its kill): for the drawing.
    bool warning() const { return warning_; }

    // Switches the sensor of a moving head for where its unit now stands; the match
    // controller calls it before every physics step.
    void FollowEdges();

    void SceneStart() override;
    void ContactBegin(const engine::Contact& c) override;
    void ContactEnd(const engine::Contact& c) override;

  private:
    void StopAndReturn();
    void RestWhenParked();
    // Switches the head's sensor. A parked head is clear of everything it looks for, and off
    // it leaves the broad phase that the moving units search every step. Switched off, it
    // tells the unit of no ended contact.
    void Sense(bool on);
    bool PillarStands();
    // What the warning shakes: the unit's figure (the unit itself if it has none).
    engine::Object* Figure() const;
    void StillFigure();
    bool warning_ = false;
    bool moving_ = false;  // from a drive until it rests parked
    bool horizontal_ = true;
    int heading_ = 0;  // along its line: +1 towards larger coordinates, -1 towards smaller
    engine::Ref<engine::Collider> sensor_;
    size_t pillarsAt_ = SIZE_MAX;  // the arena's child count when last looked for pillars
    bool pillars_ = false;
    // A box of the unit's anchored positions.
    struct Span {
        engine::Vec2 lo{1, 1}, hi{0, 0};  // holds nothing
        bool Holds(engine::Vec2 a) const {
            return a.x >= lo.x && a.x <= hi.x && a.y >= lo.y && a.y <= hi.y;
        }
        // Where the head (the unit at `at`, a world `offset` from the grid's centre) stays
        // within `room` of the grid's centre, the unit's parent scaling by `scale`.
        static Span Around(engine::Vec2 at, engine::Vec2 offset, engine::Vec2 room,
                           engine::Vec2 scale);
    };
    Span deep_;             // the head farther than kEdgeBand inside the grid (along its line)
    Span meets_;            // the head on the grid at all
    Span reach_;            // the head within a shake of the grid
    bool onGrid_ = false;   // the sensor touches the grid (between its begin and its end)
    bool wasPast_ = false;  // past the band before the edge ahead, at the last step
};

// A drill unit's share of its head: the head's sensor is a collider of the unit itself, on
// the unit's one body, so the unit hears the head's contacts and hands them to the head.
class HeadSense : public engine::Component {
  public:
    engine::Ref<HeadCounterSink> head;
    engine::Ref<engine::Collider> sensor;  // the head's collider

    void ContactBegin(const engine::Contact& c) override {
        if (auto* h = head.get()) h->ContactBegin(c);
    }
    void ContactEnd(const engine::Contact& c) override {
        if (auto* h = head.get()) h->ContactEnd(c);
    }
};

}  // namespace Scuffleton::Game5
