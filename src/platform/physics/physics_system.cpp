#include "platform/physics/physics_system.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/core/prefetch.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_book.h"

namespace engine {

namespace {

BodyLink& LinkOf(b2Body* b) {
    return *reinterpret_cast<BodyLink*>(b->GetUserData().pointer);
}

// Wakes every body that overlaps `moved`: Box2D only looks at contacts of awake bodies, so a
// static or kinematic collider put by code onto a resting body would otherwise go unnoticed.
class WakeOverlapping : public b2QueryCallback {
  public:
    WakeOverlapping(b2Body* moved, const b2Fixture* only) : moved_(moved), only_(only) {}
    bool ReportFixture(b2Fixture* f) override {
        b2Body* b = f->GetBody();
        if (b == moved_ || b->GetType() == b2_staticBody) return true;
        if (only_ ? Pairs(*only_, *f) : !Floats(*b) || PairsWithMoved(*f)) b->SetAwake(true);
        return true;
    }

  private:
    static bool Pairs(const b2Fixture& a, const b2Fixture& b) {
        const b2Filter &x = a.GetFilterData(), &y = b.GetFilterData();
        return (x.maskBits & y.categoryBits) != 0 && (x.categoryBits & y.maskBits) != 0;
    }
    bool PairsWithMoved(const b2Fixture& f) const {
        for (const b2Fixture* m = moved_->GetFixtureList(); m; m = m->GetNext())
            if (Pairs(*m, f)) return true;
        return false;
    }
    // Nothing pushes or pulls a body of sensors only without gravity: awake, it only has its
    // contacts looked at, so it need not wake for colliders it never meets.
    static bool Floats(const b2Body& b) {
        if (b.GetGravityScale() != 0) return false;
        for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext())
            if (!f->IsSensor()) return false;
        return true;
    }

    b2Body* moved_;
    const b2Fixture* only_;
};

}  // namespace

std::uint64_t PhysicsSystem::NextPass() {
    static thread_local std::uint64_t passes = 0;  // the tracked worlds are the thread's own
    return ++passes;
}

PhysicsSystem& PhysicsSystem::Ensure() {
    return Engine::Get().EnsureSystem<PhysicsSystem>();
}

PhysicsSystem::PhysicsSystem()
    : contacts_(std::make_unique<ContactBook>()),
      world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      pixelsPerMetre_(100 * Engine::Get().canvasScale()) {
    world_->SetContactListener(contacts_.get());
}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::SetGravity(Vec2 g) {
    gravity_ = g;
    world_->SetGravity(b2Vec2(ToMetres(g.x), ToMetres(g.y)));
}

void PhysicsSystem::StepPhysics(float dt) {
    PushObjectMoves();
    contacts_->SetStepping(true);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    contacts_->SetStepping(false);
    PullBodyMoves();
    contacts_->Dispatch();
}

b2Body* PhysicsSystem::CreateBody(BodyLink& link, b2BodyDef& def) {
    assert(!world_->IsLocked());
    Object& o = *link.object;
    Vec2 p = o.position().xy();
    def.position.Set(ToMetres(p.x), ToMetres(p.y));
    def.angle = o.worldRotation() * kDeg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&link);
    link.body = world_->CreateBody(&def);
    link.serial = NextSerial();
    if (link.owner) owned_.insert(owned_.begin(), &link);  // the newest, as in Box2D's list
    link.watch.queue = &due_;
    o.AddWatch(link.watch);
    Record(link);
    link.watch.Queue();  // its settings and inputs are compared in the next push
    return link.body;
}

void PhysicsSystem::DestroyBody(BodyLink& link) {
    if (!link.body) return;
    link.watch.Dequeue();
    link.object->RemoveWatch(link.watch);
    if (link.owner) std::erase(owned_, &link);
    if (link.sizeBound) {
        // Its colliders say so again if they come back on another body.
        std::erase(sized_, &link);
        link.sizeBound = false;
    }
    world_->DestroyBody(link.body);
    link.body = nullptr;
}

void PhysicsSystem::Due(BodyLink& link) {
    link.watch.Queue();
}

void PhysicsSystem::SizeBound(BodyLink& link) {
    link.sizeSeen = false;  // this collider was built for the size now, the others maybe not
    if (link.sizeBound) return;
    link.sizeBound = true;
    auto at = std::find_if(sized_.begin(), sized_.end(),
                           [&](const BodyLink* l) { return l->serial < link.serial; });
    sized_.insert(at, &link);
}

void PhysicsSystem::Record(BodyLink& link) {
    link.seenPosition = link.object->position();
    link.seenRotation = link.object->worldRotation();
    link.seenScale = link.object->worldScale();
    link.seenInputs.parentVersion = Object::kNoVersion;  // compared by value next time
    RecordBody(link);
}

void PhysicsSystem::RecordBody(BodyLink& link) {
    const b2Vec2& p = link.body->GetPosition();
    link.bodyX = p.x;
    link.bodyY = p.y;
    link.bodyAngle = link.body->GetAngle();
}

void PhysicsSystem::PushObjectMoves() {
    // Nothing in this pass moves an object, so each world transform is looked at once per
    // pass, and worked out again only for what code moved since the last one.
    const std::uint64_t pass = NextPass();
    visiting_.swap(due_);
    Object::NewWatchRound();
    for (TransformWatch* w : visiting_)
        if (w) w->queuedAt = -1;
    if (physicsSettingWrites != walkedAt_) {
        // A setting was written somewhere: every body is compared.
        walkedAt_ = physicsSettingWrites;
        for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
            PushObjectMove(LinkOf(b), pass);
    } else {
        // Only the bodies whose objects code touched, and those whose colliders take their
        // objects' sizes; the rest would pass unchanged. In the order of Box2D's body list, as
        // a walk of every body takes them: the simulation depends on the order of the moves.
        touched_.clear();
        for (TransformWatch* w : visiting_)
            if (w) touched_.push_back(&BodyLink::Of(*w));
        auto newerFirst = [](const BodyLink* x, const BodyLink* y) {
            return x->serial > y->serial;
        };
        // Seldom more than a few: sorted by insertion.
        for (auto i = touched_.begin(); i != touched_.end(); ++i)
            std::rotate(std::upper_bound(touched_.begin(), i, *i, newerFirst), i, i + 1);
        // Both newest first: merged, a link on both lists comes once.
        auto t = touched_.begin(), s = sized_.begin();
        while (t != touched_.end() || s != sized_.end()) {
            BodyLink* link;
            if (s == sized_.end() || (t != touched_.end() && (*t)->serial > (*s)->serial)) {
                link = *t++;
            } else {
                link = *s++;
                if (t != touched_.end() && *t == link) ++t;
            }
            PushObjectMove(*link, pass);
        }
    }
    visiting_.clear();
}

void PhysicsSystem::PushObjectMove(BodyLink& link, std::uint64_t pass) {
    b2Body* b = link.body;
    Object& o = *link.object;
    if (o.destroyed()) {
        // Gone at the end of the frame; it stops colliding now.
        if (b->IsEnabled()) b->SetEnabled(false);
        return;
    }
    if (!b->IsEnabled()) return;
    // Settings are compared only after one was written somewhere.
    const bool settingsSame = link.settingsAt == physicsSettingWrites;
    if (!settingsSame && link.owner && link.owner->current() != link.owner->applied_)
        link.owner->ApplySettings();
    // Position, rotation and the colliders' scale: the world transform is worked out only
    // for objects whose inputs differ from those last seen (a due link may be unmoved: told
    // by an ancestor's setter, or looked at because a setting was written somewhere).
    const Object* parent = o.parent();
    if (parent) parent->TrackedWorld(pass);
    const Object::Inputs now = o.CurrentInputs();
    const bool same = now == link.seenInputs;
    const Object::World* w = same ? nullptr : &o.TrackedWorld(pass);
    const Vec2 scale = same ? link.seenScale : w->scale;
    // Unmoved, unscaled, the same size and no setting written: the colliders are as they were
    // built.
    const bool sizeSame = !link.sizeBound || (link.sizeSeen && o.size == link.seenSize);
    if (same && settingsSame && sizeSame) return;
    link.settingsAt = physicsSettingWrites;
    link.seenSize = o.size;
    link.sizeSeen = true;
    for (b2Fixture *f = b->GetFixtureList(), *next = nullptr; f; f = next) {
        next = f->GetNext();  // a rebuilt fixture goes to the front of the list
        auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer);
        if (const Collider::Built now = c->current(scale); !now.Same(c->built_)) c->Refit(now);
    }
    if (same) return;
    Vec3 p = w->position;
    float r = w->rotation;
    bool moved = p != link.seenPosition, turned = r != link.seenRotation;
    if (moved || turned) Teleport(link, p, r, moved, turned);
    link.seenScale = w->scale;
    link.seenInputs = now;
}

void PhysicsSystem::Teleport(BodyLink& link, Vec3 pos, float rot, bool moved, bool turned) {
    b2Body* b = link.body;
    // A static body leaving a resting one that sleeps at once would leave it touching in
    // Box2D's eyes (neither is looked at): every body it has a contact with may see an end.
    if (b->GetType() == b2_staticBody)
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
            if (LinkOf(e->other).sleepsAtOnce) e->other->SetAwake(true);
    b2Vec2 to = moved ? b2Vec2(ToMetres(pos.x), ToMetres(pos.y)) : b->GetPosition();
    b->SetTransform(to, turned ? rot * kDeg2Rad : b->GetAngle());
    if (b->GetType() == b2_dynamicBody) {
        // An awake dynamic body has its contacts updated, and its islands wake what it pushes.
        b->SetAwake(true);
    } else {
        if (b->GetType() == b2_kinematicBody) b->SetAwake(true);
        WakeTouching(b);
    }
    link.seenPosition = pos;
    link.seenRotation = rot;
    RecordBody(link);
}

void PhysicsSystem::WakeTouching(b2Body* b, const b2Fixture* only) {
    // A disabled body is not in the broad phase: its fixtures have no boxes yet, and nothing
    // touches it.
    if (!b->IsEnabled()) return;
    b2AABB box;
    bool any = false;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            if (any)
                box.Combine(f->GetAABB(i));
            else
                box = f->GetAABB(i);
            any = true;
        }
    }
    if (any) {
        WakeOverlapping wake(b, only);
        world_->QueryAABB(&wake, box);
    }
}

namespace {

// How far ahead of the write-back the lines of links and objects are asked for: far enough for
// them to arrive in time, the objects after their links.
constexpr size_t kLinksAhead = 8, kObjectsAhead = 4;

// std::remainder(degrees, 360), which leaves [-180, 180] as it is: most turns skip the call.
float WrapDegrees(float degrees) {
    return std::abs(degrees) <= 180.0f ? degrees : std::remainder(degrees, 360.0f);
}

}  // namespace

void PhysicsSystem::PullBodyMoves() {
    // One pass for all bodies. Moving an object that has children puts its subtree's tracked
    // worlds out of date, which may have been looked at earlier in the pass.
    // The bodies of Body components in Box2D's order, from a list of their own: the walk
    // reads no more of each b2Body than its place (bare colliders' static bodies, and the
    // links in the rest of each b2Body, stay out of the caches).
    const std::uint64_t pass = NextPass();
    const size_t count = owned_.size();
    // With many bodies, links a few ahead and their objects once the links are in: all have
    // left the caches in the step.
    const size_t linksTo = count >= kPrefetchFrom ? count - kLinksAhead : 0;
    for (size_t k = 0; k < count; ++k) {
        if (k < linksTo) {
            Prefetch(owned_[k + kLinksAhead], offsetof(BodyLink, owner), true);
            owned_[k + kObjectsAhead]->object->PrefetchTransform();
        }
        BodyLink& link = *owned_[k];
        b2Body* b = link.body;
        // Static bodies never move themselves.
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        // After the step that looked at its contacts, with Box2D's own sleep half a second off.
        if (link.sleepsAtOnce && b->IsAwake() && b->GetLinearVelocity() == b2Vec2_zero &&
            b->GetAngularVelocity() == 0)
            b->SetAwake(false);
        const b2Vec2& p = b->GetPosition();
        float angle = b->GetAngle();
        bool moved = p.x != link.bodyX || p.y != link.bodyY, turned = angle != link.bodyAngle;
        // Unmoved bodies leave their objects exactly where code put them.
        if (!moved && !turned) continue;
        Object& o = *link.object;
        const Object* parent = o.parent();
        const Object::World* parentWorld = parent ? &parent->TrackedWorld(pass) : nullptr;
        const Vec3 to{ToPixels(p.x), ToPixels(p.y), link.seenPosition.z};
        Vec3 position = o.localPosition();
        float rotation = o.localEuler().z;
        if (moved) position = parentWorld ? Object::LocalPositionUnder(*parentWorld, to) : to;
        if (turned) {
            float parentRotation = parentWorld ? parentWorld->rotation : 0.0f;
            rotation = WrapDegrees(angle * kRad2Deg - parentRotation);
        }
        // This link is told nothing (it records the move below); bodies under the object are.
        o.SetLocalFromWatch(position, rotation);
        // Where the object is now, for the next push to tell a move by code from this one.
        const Object::World w = o.ComposeUnder(parentWorld);
        link.seenPosition = w.position;
        link.seenRotation = w.rotation;
        link.seenScale = w.scale;
        link.seenInputs = o.CurrentInputs();
        RecordBody(link);
        if (o.ChildCount() > 0) o.Untrack(pass);
    }
}

}  // namespace engine

// Box2D's profiling timer, as Box2D builds it where it knows no clock (the web build's Box2D,
// compiled from its sources with emscripten, has exactly this one). Debian's library reads the wall
// clock around every island it solves and every time of impact it works out, some 60 times a
// physics step in a mini-game, only to fill in b2World::GetProfile, which the game never reads; the
// clock reads took a third or more of a bots' match. The library calls its timer through the
// dynamic symbol table, so the program's definitions take the place of its own; with a static Box2D
// its timer is then never linked. This file is in every program that makes a b2World.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
