#include "platform/physics/body.h"

#include <box2d/box2d.h>

#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace engine {

namespace {

b2BodyType ToBox2D(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

void Body::Created() {
    system_ = &PhysicsSystem::Ensure();
    link_.object = &object();
    link_.owner = this;
    b2BodyDef def;
    def.type = ToBox2D(type_);
    def.enabled = false;  // Enabled() follows at once when the component is on
    def.awake = awake_;
    def.linearVelocity.Set(system_->ToMetres(velocity_.x), system_->ToMetres(velocity_.y));
    def.angularVelocity = angularVelocity_ * kDeg2Rad;
    def.gravityScale = gravityScale;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.fixedRotation = fixedRotation;
    system_->CreateBody(link_, def);
    applied_ = current();
    // Colliders may have come first, on a static body of their own or waiting for this one.
    for (size_t i = 0; i < object().components().size(); ++i)
        if (auto* c = dynamic_cast<Collider*>(object().components()[i].get())) c->Rehome();
    ApplyMass();
}

void Body::Enabled() {
    if (!link_.body) return;
    link_.body->SetEnabled(true);
    PhysicsSystem::Due(link_);  // its object may have moved while it was off
}

void Body::Disabled() {
    if (link_.body) link_.body->SetEnabled(false);
}

void Body::Destroyed() {
    b2Body* b = link_.body;
    if (!b) return;
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    awake_ = b->IsAwake();
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        reinterpret_cast<Collider*>(f->GetUserData().pointer)->fixture_ = nullptr;
    system_->DestroyBody(link_);
}

void Body::SetType(BodyType type) {
    type_ = type;
    if (!link_.body) return;
    b2Body* b = link_.body;
    // Box2D drops the body's contacts here and finds them again only after the next step;
    // setting the transform makes it look at the start of the step, so that the contact book
    // sees the end and the new begin together and reports neither.
    b->SetType(ToBox2D(type));
    b->SetTransform(b->GetPosition(), b->GetAngle());
    ApplyMass();
}

Vec2 Body::velocity() const {
    if (!link_.body) return velocity_;
    b2Vec2 v = link_.body->GetLinearVelocity();
    return {system_->ToPixels(v.x), system_->ToPixels(v.y)};
}

void Body::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (link_.body)
        link_.body->SetLinearVelocity(b2Vec2(system_->ToMetres(v.x), system_->ToMetres(v.y)));
}

float Body::angularVelocity() const {
    return link_.body ? link_.body->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (link_.body) link_.body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Body::AddForce(Vec2 force) {
    if (link_.body)
        link_.body->ApplyForceToCenter(
            b2Vec2(system_->ToMetres(force.x), system_->ToMetres(force.y)), true);
}

void Body::AddImpulse(Vec2 impulse) {
    if (link_.body)
        link_.body->ApplyLinearImpulseToCenter(
            b2Vec2(system_->ToMetres(impulse.x), system_->ToMetres(impulse.y)), true);
}

void Body::Sleep() {
    awake_ = false;
    if (link_.body) link_.body->SetAwake(false);
}

void Body::WakeUp() {
    awake_ = true;
    if (link_.body) link_.body->SetAwake(true);
}

bool Body::IsAwake() const {
    return link_.body ? link_.body->IsAwake() : awake_;
}

float Body::mass() const {
    return link_.body ? link_.body->GetMass() : mass_;
}

void Body::SetMass(float kg) {
    mass_ = kg;
    ApplyMass();
}

void Body::ApplySettings() {
    Settings now = current();
    if (now == applied_) return;
    b2Body* b = link_.body;
    b->SetGravityScale(now.gravityScale);
    b->SetLinearDamping(now.linearDamping);
    b->SetAngularDamping(now.angularDamping);
    if (now.fixedRotation != applied_.fixedRotation) {
        b->SetFixedRotation(now.fixedRotation);  // recomputes the mass from densities
        ApplyMass();
    }
    applied_ = now;
}

void Body::ApplyMass() {
    b2Body* b = link_.body;
    if (!b || b->GetType() != b2_dynamicBody || mass_ <= 0) return;
    b->ResetMassData();
    b2MassData m;
    b->GetMassData(&m);
    // Same shape, new mass: the inertia scales with it.
    m.I *= mass_ / m.mass;
    m.mass = mass_;
    b->SetMassData(&m);
}

}  // namespace engine
