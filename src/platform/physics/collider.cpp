#include "platform/physics/collider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/body.h"
#include "platform/physics/physics_system.h"

namespace engine {

void Collider::Created() {
    system_ = &PhysicsSystem::Ensure();
    serial_ = system_->NextSerial();
}

void Collider::Enabled() {
    live_ = true;
    Build();
}

void Collider::Disabled() {
    live_ = false;
    Drop();
    // An empty static body would still be walked every step; Build makes it again.
    if (own_.body) system_->DestroyBody(own_);
}

void Collider::Destroyed() {
    Disabled();
}

void Collider::Rehome() {
    if (!system_) return;  // not created yet: it finds the Body itself
    Drop();
    if (own_.body) system_->DestroyBody(own_);
    if (live_) Build();
}

Collider::Built Collider::current() const {
    return current(object().worldScale());
}

b2Body* Collider::TargetBody() {
    if (Body* body = object().Get<Body>()) return body->link_.body;  // null until it is created
    if (!own_.body) {
        own_.object = &object();
        b2BodyDef def;  // static
        system_->CreateBody(own_, def);
    }
    return own_.body;
}

void Collider::Build() {
    if (fixture_) return;
    b2Body* body = TargetBody();
    if (!body) return;
    built_ = current();
    b2FixtureDef def;
    def.friction = friction;
    def.restitution = restitution;
    def.density = density;
    def.isSensor = isSensor;
    def.filter.categoryBits = layer;
    def.filter.maskBits = collidesWith;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    float toMetres = system_->ToMetres(1);
    fixture_ = MakeFixture(*body, def, built_.scale * toMetres);
    if (FollowsObjectSize())
        system_->SizeBound(*reinterpret_cast<BodyLink*>(body->GetUserData().pointer));
    if (Body* owner = object().Get<Body>()) owner->ApplyMass();
    Touch(*body);
}

void Collider::Touch(b2Body& body) {
    // Asleep, it would not look at what its new fixture touches (Box2D's own sleepers stay
    // awake long enough).
    if (reinterpret_cast<BodyLink*>(body.GetUserData().pointer)->sleepsAtOnce) body.SetAwake(true);
    // A collider switched on under a resting body (a bomb going off under a character who
    // stands still) must still meet it. Only what the new fixture can meet by its layers:
    // a shot growing in over a second is built again every step, and woke its shooter each time.
    system_->WakeTouching(&body, fixture_);
}

namespace {

// Whether the body rests (static or asleep) touching another body at rest. Box2D looks at
// such a contact again only once one of them wakes, so a fixture shrunk in place would stay
// touching; dropping it ends the contact at once.
bool RestsTouching(b2Body& body) {
    if (body.GetType() != b2_staticBody && body.IsAwake()) return false;
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next)
        if (e->contact->IsTouching() &&
            (e->other->GetType() == b2_staticBody || !e->other->IsAwake()))
            return true;
    return false;
}

}  // namespace

void Collider::Refit(const Built& now) {
    b2Body* body = fixture_ ? fixture_->GetBody() : nullptr;
    const bool sizeOnly = now.friction == built_.friction &&
                          now.restitution == built_.restitution && now.density == built_.density &&
                          now.isSensor == built_.isSensor && now.layer == built_.layer &&
                          now.collidesWith == built_.collidesWith;
    // Alone on its body, the fixture ends where a new one would go (the front of the list).
    // A solid one is made again: a new contact starts without the solver's impulses, and a
    // spinning body's velocity follows its centre through the rebuild's steps.
    if (!body || !sizeOnly || !fixture_->IsSensor() || body->GetAngularVelocity() != 0 ||
        body->GetFixtureList() != fixture_ || fixture_->GetNext() || RestsTouching(*body)) {
        Drop();
        Build();
        return;
    }
    // A shot growing in changes size every step: dropping and making its fixture took and
    // gave back its place in Box2D's tree and its contacts each time. Box2D ends up as a
    // rebuild leaves it: the same shape and mass, its box synchronised, new pairs looked for
    // at the start of the step.
    built_ = now;
    Reshape(*fixture_->GetShape(), built_.scale * system_->ToMetres(1));
    body->ResetMassData();
    if (Body* owner = object().Get<Body>()) owner->ApplyMass();
    // Synchronised, the fixture's box is the shape's own, as a new fixture's is.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    Touch(*body);
}

void Collider::Drop() {
    if (!fixture_) return;
    fixture_->GetBody()->DestroyFixture(fixture_);  // Box2D reports the ended contacts here
    fixture_ = nullptr;
    if (Body* owner = object().Get<Body>()) owner->ApplyMass();
}

b2Fixture* CircleCollider::MakeFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const {
    b2CircleShape shape;
    Reshape(shape, scale);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

void CircleCollider::Reshape(b2Shape& shape, Vec2 scale) const {
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_radius = radius * std::max(std::abs(scale.x), std::abs(scale.y));
    circle.m_p.Set(offset.get().x * scale.x, offset.get().y * scale.y);
}

Vec2 BoxCollider::Extent() const {
    return size.get() == Vec2{} ? object().size : size.get();
}

b2Fixture* BoxCollider::MakeFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const {
    b2PolygonShape shape;
    Reshape(shape, scale);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

void BoxCollider::Reshape(b2Shape& shape, Vec2 scale) const {
    Vec2 e = Extent();
    // Box2D cannot take a flat box.
    float hx = std::max(e.x * std::abs(scale.x) * 0.5f, b2_linearSlop);
    float hy = std::max(e.y * std::abs(scale.y) * 0.5f, b2_linearSlop);
    static_cast<b2PolygonShape&>(shape).SetAsBox(
        hx, hy, b2Vec2(offset.get().x * scale.x, offset.get().y * scale.y), 0);
}

}  // namespace engine
