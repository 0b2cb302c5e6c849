#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"

class b2World;
class b2Body;
class b2Fixture;
struct b2BodyDef;

namespace engine {

class ContactBook;
struct BodyLink;

// The Box2D world of the running scene. Everything outside the adapter works in world pixels
// (speeds in px/s); Box2D sees metres, 100 reference pixels to the metre, so bodies have the
// sizes it is tuned for on any screen.
class PhysicsSystem : public System {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // The engine's physics system, added on first use.
    static PhysicsSystem& Ensure();

    PhysicsSystem();
    ~PhysicsSystem() override;

    // World pixels per second squared; zero until the scene sets it.
    void SetGravity(Vec2 g);
    Vec2 gravity() const { return gravity_; }

    // Code moves into bodies, the Box2D step, body moves back into objects, then contacts.
    void StepPhysics(float dt) override;
    void SceneUnloading() override { SetGravity({}); }

  private:
    friend class Body;
    friend class Collider;

    float ToMetres(float px) const { return px / pixelsPerMetre_; }
    float ToPixels(float m) const { return m * pixelsPerMetre_; }
    b2Body* CreateBody(BodyLink& link, b2BodyDef& def);
    void DestroyBody(BodyLink& link);
    // Looks at the link in the next push, whatever code did (a body switched on again).
    static void Due(BodyLink& link);
    // A collider on the link's body takes its object's size, which is no setting: the link is
    // looked at in every push from now on.
    void SizeBound(BodyLink& link);
    std::uint64_t NextSerial() { return nextSerial_++; }

    void PushObjectMoves();
    void PushObjectMove(BodyLink& link, std::uint64_t pass);
    // A number for a pass of Object::TrackedWorld, larger than any before.
    static std::uint64_t NextPass();
    void PullBodyMoves();
    // Puts the body where its object now is (`pos` and `rot`, the object's world position and
    // rotation) and records both.
    void Teleport(BodyLink& link, Vec3 pos, float rot, bool moved, bool turned);
    // Wakes every body overlapping `b`: Box2D looks only at contacts of awake bodies, so a
    // collider that appears (or moves) under a resting body would otherwise never touch it.
    // Given `only`, just the bodies with a fixture that this one of `b`'s pairs with by layers.
    void WakeTouching(b2Body* b, const b2Fixture* only = nullptr);
    // Records where the object and its body stand, to see who moved them next time.
    static void Record(BodyLink& link);
    static void RecordBody(BodyLink& link);

    std::unique_ptr<ContactBook> contacts_;
    std::unique_ptr<b2World> world_;
    Vec2 gravity_{};
    float pixelsPerMetre_ = 100;
    std::uint64_t nextSerial_ = 1;
    // Links the next push looks at (see BodyLink::watch); the others are as the last push or
    // write-back left them. Null where a link went away.
    std::vector<TransformWatch*> due_, visiting_;
    // The size-bound links, and the touched ones in a push, newest first.
    std::vector<BodyLink*> sized_, touched_;
    // The links of Body components, newest first as Box2D lists their bodies.
    std::vector<BodyLink*> owned_;
    // physicsSettingWrites at the last push that looked at every body.
    std::uint64_t walkedAt_ = ~std::uint64_t{0};
};

}  // namespace engine
