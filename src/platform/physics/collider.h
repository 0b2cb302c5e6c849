#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/core/object.h"
#include "platform/core/prefetch.h"
#include "platform/physics/body_link.h"
#include "platform/physics/setting.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;

namespace engine {

class PhysicsSystem;

// A collision shape on its object, attached to the object's Body, or to a static body of its
// own when the object has none (walls need no Body). Sizes and the offset are in the object's
// own units, scaled by its world scale. Switching the component off (or its object) removes it
// from the simulation: it makes no more contacts and the objects it touched are told the
// contact ended. Changed settings take effect at the next physics step.
class Collider : public Component {
    // Read for every contact that begins or ends, so next to the component's own fields.
    std::uint64_t serial_ = 0;
    bool live_ = false;  // between Enabled and Disabled

  public:
    Setting<Vec2> offset{};
    Setting<float> friction = 0.2f;
    Setting<float> restitution = 0.0f;
    // kg per square metre (a reference-unit circle of radius 100 is 1 m)
    Setting<float> density = 1.0f;
    Setting<bool> isSensor = false;  // reports contacts but lets everything through
    // Collision layers: two colliders meet only when each one's `collidesWith` has the other's
    // `layer` bit. By default every collider is on layer 1 and meets every layer; a scene
    // gives its own layers to colliders that need not see each other, which Box2D then
    // never pairs up.
    Setting<std::uint16_t> layer = std::uint16_t{1};
    Setting<std::uint16_t> collidesWith = std::uint16_t{0xFFFF};

    void Created() override;
    void Enabled() override;
    void Disabled() override;
    void Destroyed() override;

  protected:
    // The shape's own size (radius, or width and height) in the object's units.
    virtual Vec2 Extent() const = 0;
    // Whether Extent follows the object's own size.
    virtual bool FollowsObjectSize() const { return false; }
    // Makes the fixture; `scale` turns the object's units into metres.
    virtual b2Fixture* MakeFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const = 0;
    // Gives the fixture's shape this collider's size and offset; `scale` as for MakeFixture.
    virtual void Reshape(b2Shape& shape, Vec2 scale) const = 0;

  private:
    friend class Body;
    friend class PhysicsSystem;
    friend class ContactBook;
    // Asks for the lines of what a contact begin or end reads of the collider (its object, its
    // serial and live_; see Prefetch).
    void PrefetchContactFields() const {
        Prefetch(this, static_cast<std::size_t>(reinterpret_cast<const char*>(&live_ + 1) -
                                                reinterpret_cast<const char*>(this)));
    }
    struct Built {
        Vec2 scale, offset, extent;
        float friction, restitution, density;
        // Four bytes each, so that the record has no padding and can be compared by its bytes.
        std::uint32_t isSensor, layer, collidesWith;
        bool operator==(const Built&) const = default;
        // The same bytes are the same values; only different bytes need the comparison
        // (0 and -0 are equal).
        bool Same(const Built& o) const {
            return std::memcmp(this, &o, sizeof o) == 0 || *this == o;
        }
    };
    static_assert(sizeof(Built) == 12 * 4, "compared byte for byte: no padding");
    Built current() const;
    // The same, with the object's world scale already known.
    Built current(Vec2 worldScale) const {
        return {worldScale, offset,   Extent(), friction,    restitution,
                density,    isSensor, layer,    collidesWith};
    }
    b2Body* TargetBody();
    void Build();
    void Drop();
    // Brings the fixture up to the collider's settings: in place when only its size or offset
    // changed, else by Drop and Build.
    void Refit(const Built& now);
    // Wakes what the fixture, new or reshaped, may now touch.
    void Touch(b2Body& body);
    // Moves the fixture to wherever it belongs now (a Body was added to the object).
    void Rehome();

    PhysicsSystem* system_ = nullptr;
    BodyLink own_;  // the static body made when the object has no Body
    b2Fixture* fixture_ = nullptr;
    Built built_{};
};

class CircleCollider : public Collider {
  public:
    Setting<float> radius = 50.0f;

  protected:
    Vec2 Extent() const override { return {radius, radius}; }
    b2Fixture* MakeFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const override;
    void Reshape(b2Shape& shape, Vec2 scale) const override;
};

class BoxCollider : public Collider {
  public:
    Setting<Vec2> size{};  // zero takes the object's screen rectangle size

  protected:
    Vec2 Extent() const override;
    bool FollowsObjectSize() const override { return size.get() == Vec2{}; }
    b2Fixture* MakeFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const override;
    void Reshape(b2Shape& shape, Vec2 scale) const override;
};

}  // namespace engine
