#pragma once
#include "platform/core/object.h"
#include "platform/physics/body_link.h"
#include "platform/physics/setting.h"

namespace engine {

class PhysicsSystem;

enum class BodyType { Dynamic, Kinematic, Static };

// A physics body for its object. After every physics step the object's world position and z
// rotation follow the body; an object moved or turned by code takes its body along. The body
// is switched off while its object is inactive. Speeds are world pixels (and degrees) per
// second. Mass comes from the colliders' densities unless SetMass overrides it.
class Body : public Component {
  public:
    explicit Body(BodyType type = BodyType::Dynamic) : type_(type) {}

    // Settings the body picks up before every physics step.
    Setting<float> gravityScale = 1.0f;
    Setting<float> linearDamping = 0.0f;
    Setting<float> angularDamping = 0.0f;
    Setting<bool> fixedRotation = false;

    BodyType type() const { return type_; }
    void SetType(BodyType type);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }
    // Kinematic when on (moved only by its velocity or by code, deaf to forces); dynamic when off.
    void SetKinematic(bool on) { SetType(on ? BodyType::Kinematic : BodyType::Dynamic); }

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    // In kg px/s²: acts through the next step.
    void AddForce(Vec2 force);
    // In kg px/s: changes the velocity at once.
    void AddImpulse(Vec2 impulse);

    // An asleep body stands still (its velocity drops to zero) until woken, by code or by
    // something that hits it.
    void Sleep();
    void WakeUp();
    bool IsAwake() const;

    // On: the body falls asleep at the end of every physics step it stood still through,
    // instead of after Box2D's half second at rest. For a body of sensors only that code
    // places and nothing pushes (a marker, a trigger). Asleep, it still hears every contact
    // begin and end: whatever can change what it touches wakes it for the next step (it is
    // moved, its collider changes, a collider that can meet it appears, or a still one it
    // has a contact with moves), and an awake body's contacts with it are looked at anyway.
    void SleepAtOnce(bool on) { link_.sleepsAtOnce = on; }

    float mass() const;  // kg
    // Overrides the mass from densities (0 goes back to them); the colliders keep their shape.
    void SetMass(float kg);

    void Created() override;
    void Enabled() override;
    void Disabled() override;
    void Destroyed() override;

  private:
    friend class Collider;
    friend class PhysicsSystem;
    struct Settings {
        float gravityScale, linearDamping, angularDamping;
        bool fixedRotation;
        bool operator==(const Settings&) const = default;
    };
    Settings current() const {
        return {gravityScale, linearDamping, angularDamping, fixedRotation};
    }
    void ApplySettings();
    void ApplyMass();

    PhysicsSystem* system_ = nullptr;
    BodyLink link_;
    BodyType type_;
    Settings applied_{};
    float mass_ = 0;
    // Held while there is no b2Body yet (or no more).
    Vec2 velocity_{};
    float angularVelocity_ = 0;
    bool awake_ = true;
};

}  // namespace engine
