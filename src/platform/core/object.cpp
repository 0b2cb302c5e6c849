/*
 * Keeps the scene tree: creating, moving, switching and finding objects, and working out their
 * world transforms from the parents. An object's children are held by shared pointers and the
 * engine takes the roots, so a move hands that ownership on without dropping it. The active flag
 * is pushed down the tree by RefreshActive, while world transforms are pulled from the parents
 * when asked for. A changed transform is reported through Touched and TellWatches, which pass over
 * subtrees without watches.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/core/engine.h"

namespace engine {

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Known to have neither per-frame callback (a collider, say), it is in no pass's list:
    // switching it changes nothing any pass runs.
    if (!noFrame_ || !noPhysicsStep_) Engine::Get().RunStateChanged();
    if (on) Engine::Get().startsDue_ = true;
    // Under an inactive object only the flag changes here. RefreshActive reads it when the object
    // becomes active and calls Enabled then.
    if (!created_ || !object_->activeInHierarchy()) return;
    if (on)
        Enabled();
    else
        Disabled();
}

Object* Object::Create(const std::string& name, Object* parent) {
    // The constructor is private and make_shared cannot reach it. A struct local to a member
    // function can, so the object is made through this derived type.
    struct Maker : Object {};
    std::shared_ptr<Object> obj = std::make_shared<Maker>();
    obj->name = name;
    Object* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        // A new object has its own flag on, so its hierarchy flag is simply the parent's and needs
        // no RefreshActive.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        raw->pendingDestroy_ = parent->pendingDestroy_;
        if (raw->pendingDestroy_) ++Engine::Get().destroyMarks_;  // born gone
        parent->children_.push_back(std::move(obj));
    } else {
        Engine::Get().AddRoot(std::move(obj));
    }
    return raw;
}

void Object::Destroy(Object* obj) {
    if (!obj || obj->pendingDestroy_) return;
    Engine::Get().QueueDestroy(obj);
}

Object::~Object() = default;

int Object::SiblingIndex() const {
    // A root gives 0 whatever its place among the roots.
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int cur = SiblingIndex();
    // A copy of the shared pointer keeps the object alive through the erase.
    auto self = sib[static_cast<size_t>(cur)];
    sib.erase(sib.begin() + cur);
    // Clamped against the list without this object: of 4 siblings 3 remain, so index 3 inserts at
    // the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, std::move(self));
}

void Object::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void Object::SetParent(Object* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    // Read while the old parent is still in place. Only the position can be kept; rotation and
    // scale follow the new parent.
    Vec3 world = position();
    std::shared_ptr<Object> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
        self = *it;
        sib.erase(it);
    } else {
        self = shared_from_this();
        Engine::Get().RemoveRoot(this);
    }
    const auto watches = static_cast<std::int64_t>(watchesHere_);
    // The whole subtree's watches leave the old ancestors and join the new ones. This object's own
    // count stays the same.
    if (parent_) parent_->CountWatches(-watches);
    parent_ = newParent;
    if (newParent) newParent->CountWatches(watches);
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        Engine::Get().AddRoot(std::move(self));
    if (keepWorldPosition) SetPosition(world);
    Touched();  // under another world transform now
    RefreshActive();
}

Object* Object::FindChild(const std::string& childName) const {
    for (auto& c : children_) {
        // A marked child is skipped together with everything under it; inactive ones are still
        // found.
        if (c->pendingDestroy_) continue;
        if (c->name == childName) return c.get();
        if (auto* f = c->FindChild(childName)) return f;
    }
    return nullptr;
}

Object* Object::Find(const std::string& findName) {
    for (Object* root : Engine::Get().Roots()) {
        if (root->pendingDestroy_) continue;
        if (root->name == findName) return root;
        // A root's whole subtree is searched before the next root, so a deep match here wins over
        // a later root of that name.
        if (auto* f = root->FindChild(findName)) return f;
    }
    return nullptr;
}

void Object::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    RefreshActive();
}

void Object::RefreshActive() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // The children's flags depend on this one, so when it holds, theirs do too and the walk can
    // stop.
    if (now == activeInHierarchy_) {
        return;
    }
    // Set before the callbacks and the children, which read it as their parent's flag.
    activeInHierarchy_ = now;
    ++hearingChanges_;
    Engine& e = Engine::Get();
    e.RunStateChanged();
    if (now) e.startsDue_ = true;
    for (auto& c : components_) {
        if (c->dead_) continue;
        if (now) {
            if (!c->created_)
                e.toCreate_.push_back(c.get());
            else if (c->enabled_)
                c->Enabled();
        } else if (c->created_ && c->enabled_) {
            c->Disabled();
        }
    }
    for (auto& ch : children_) ch->RefreshActive();
    // The recursive calls come here too, so a child switched on runs this with its ancestors'
    // components already queued.
    if (now && !e.building_) e.ActivateNewObjects();
}

Object::World Object::WorldTransform() const {
    // Adding 0.0f turns a rotation of -0 into +0, as worldRotation does for a root, so both give
    // the same bits.
    if (!parent_) return {localPosition_, localEuler_.z + 0.0f, {localScale_.x, localScale_.y}};
    // One walk up the parents, the same sums as position(), worldRotation() and worldScale()
    // each make, so the results are exactly theirs.
    return ComposeWith(parent_->WorldTransform());
}

void Object::Untrack(std::uint64_t pass) const {
    // Only an object looked at in the pass can have anything under it looked at: asking for
    // a tracked world asks for its parent's first.
    if (tracked_.pass != pass) return;
    // Inputs and version stay, so Retrack can still find that nothing changed and keep the stored
    // world.
    tracked_.pass = 0;
    for (auto& c : children_) c->Untrack(pass);
}

const Object::World& Object::Retrack(std::uint64_t pass) const {
    Tracked& t = tracked_;
    t.pass = pass;
    // Asked for first because CurrentInputs reads the version this call brings up to date.
    const World* parentWorld = parent_ ? &parent_->TrackedWorld(pass) : nullptr;
    const Inputs now = CurrentInputs();
    if (t.version != 0 && now == t.inputs) return t.world;
    t.world = ComposeUnder(parentWorld);
    t.inputs = now;
    // One count for every object, so a version seen on an object that is gone is never
    // taken for that of a new object at the same address; one per thread, as the engines
    // of a sim's workers are.
    static thread_local std::uint64_t versions = 0;
    // The new version makes the children's stored inputs differ. If it goes from 7 to 12, a child
    // holding 7 composes its world again.
    t.version = ++versions;
    return t.world;
}

void Object::TellContact(ContactKind kind, Object& other) {
    const Contact contact{&other};
    // A reference, so progress lasts between reports. With a deaf component before a hearing one,
    // the first report calls both and moves this to 1; the next starts at the second. Once it
    // reaches the component count, ReportContact stops calling here.
    std::uint32_t& deaf = deafTo_[static_cast<int>(kind)];
    // Components added by these callbacks hear from the next report on.
    const size_t n = components_.size();
    for (size_t i = deaf; i < n; ++i) {
        if (pendingDestroy_ || !activeInHierarchy_) return;  // by an earlier callback
        Component* c = components_[i].get();
        if (!c->Deaf(kind) && c->enabled_) {
            switch (kind) {
                case ContactKind::Begin:
                    c->ContactBegin(contact);
                    break;
                case ContactKind::Persist:
                    c->ContactPersist(contact);
                    break;
                case ContactKind::End:
                    c->ContactEnd(contact);
                    break;
            }
        }
        // Components are only ever added, so a deaf one at the front stays skipped.
        if (i == deaf && c->Deaf(kind)) ++deaf;
    }
}

Vec3 Object::position() const {
    if (!parent_) return localPosition_;
    return WorldTransform().position;
}

void Object::SetPosition(Vec3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    // Under an unturned parent at x 100 with scale 2, world x 140 becomes local 20. An axis the
    // parent scales to 0 gets local 0.
    SetPositionUnder(parent_->WorldTransform(), world);
}

void Object::AddWatch(TransformWatch& w) {
    // The list runs through the watches themselves, so a watch must stay at its address until
    // removed and be on one object at a time.
    w.nextOnObject = watches_;
    watches_ = &w;
    CountWatches(1);
}

void Object::RemoveWatch(TransformWatch& w) {
    // Walks the links rather than the watches, so the first one comes off like any other. A watch
    // not found here leaves the counts alone.
    for (TransformWatch** at = &watches_; *at; at = &(*at)->nextOnObject) {
        if (*at == &w) {
            *at = w.nextOnObject;
            w.nextOnObject = nullptr;
            CountWatches(-1);
            return;
        }
    }
}

void Object::CountWatches(std::int64_t n) {
    // A negative count wraps when cast, and the unsigned sum wraps back: adding -3 to 5 leaves 2.
    for (Object* o = this; o; o = o->parent_) o->watchesHere_ += static_cast<std::uint64_t>(n);
}

void Object::TellWatches() {
    // Marked before the walk, so another change in this round stops in Touched.
    toldAt_ = watchRound_;
    for (TransformWatch* w = watches_; w; w = w->nextOnObject) w->Queue();
    for (auto& c : children_) c->Touched();
}

float Object::worldRotation() const {
    return localEuler_.z + (parent_ ? parent_->worldRotation() : 0.0f);
}

Vec2 Object::worldScale() const {
    Vec2 s{localScale_.x, localScale_.y};
    if (!parent_) return s;
    Vec2 p = parent_->worldScale();
    return {s.x * p.x, s.y * p.y};
}

Vec2 Object::WorldSize() const {
    Vec2 s = worldScale();
    return {size.x * std::abs(s.x), size.y * std::abs(s.y)};
}

bool Object::ContainsWorldPoint(Vec2 p) const {
    Vec2 c = position().xy();
    Vec2 half = WorldSize() * 0.5f;
    if (half.x <= 0 || half.y <= 0) return false;  // scaled out or no rectangle
    // Turning the point back lets the rectangle be tested unturned, edges included. For a 100 by
    // 20 object turned 90 degrees, a point 40 above the centre lies 40 along its width, within 50.
    Vec2 d = Vec2::Rotate(p - c, -worldRotation());
    return std::abs(d.x) <= half.x && std::abs(d.y) <= half.y;
}

void Object::KeepAcrossScenes() {
    // Made a root first, because keptAcrossScenes reads the flag of the topmost object only.
    if (parent_) SetParent(nullptr, true);
    Engine::Get().MakeKept(this);
}

bool Object::keptAcrossScenes() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o->keep_;
}

void Object::Attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // The longer list also puts deafTo_ below the component count again, so reports reach the new
    // component.
    ++hearingChanges_;
    Engine::Get().Register(raw);
}

}  // namespace engine
