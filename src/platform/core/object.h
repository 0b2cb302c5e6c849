#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/prefetch.h"

namespace engine {

class Object;
class Painter;

// A copy of an object's world transform kept elsewhere (a physics body's place). The object
// puts it on `queue` when code may have changed that transform: a setter on the object or an
// ancestor, a new parent, or its destruction. Whoever owns the queue takes it off again.
struct TransformWatch {
    std::vector<TransformWatch*>* queue = nullptr;
    std::int32_t queuedAt = -1;  // its place on the queue, or -1
    TransformWatch* nextOnObject = nullptr;
    void Queue() {
        if (queuedAt >= 0 || !queue) return;
        queuedAt = static_cast<std::int32_t>(queue->size());
        queue->push_back(this);
    }
    void Dequeue() {
        if (queuedAt < 0) return;
        (*queue)[static_cast<size_t>(queuedAt)] = nullptr;
        queuedAt = -1;
    }
};

// What a contact callback is told: the other scene object of the pair.
struct Contact {
    Object* other = nullptr;
};
enum class ContactKind : std::uint8_t { Begin, Persist, End };

// Behaviour attached to a scene object. The engine calls the virtuals; a component never
// holds a raw pointer to another object across frames (use Ref<T>).
class Component {
  public:
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    // Lower numbers run first within one callback kind; ties run in creation order.
    int executionOrder = 0;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);

    virtual void Created() {}
    virtual void SceneStart() {}
    // The engine calls these for every component that overrides them. The base forms only
    // note that the component has none, so the frame loop stops calling it: an override never
    // calls them.
    virtual void Frame() { noFrame_ = true; }
    virtual void PhysicsStep() { noPhysicsStep_ = true; }
    // Likewise for contacts, one kind at a time.
    virtual void ContactBegin(const Contact&) { MarkDeaf(ContactKind::Begin); }
    virtual void ContactPersist(const Contact&) { MarkDeaf(ContactKind::Persist); }
    virtual void ContactEnd(const Contact&) { MarkDeaf(ContactKind::End); }
    virtual void Enabled() {}
    virtual void Disabled() {}
    virtual void Destroyed() {}
    // Drawn in sibling order; the renderer calls this for active objects only.
    virtual void Draw(Painter&) {}
    // What changes from frame to frame, over what Draw drew: called right after Draw, except
    // under a KeptDrawing, where the subtree's Draw is kept as one picture and this is drawn
    // over it every frame.
    virtual void DrawMoving(Painter&) {}
    // Whether this component takes pointer presses (buttons, sliders, covers, joysticks).
    virtual bool TakesPointer() const { return false; }

  private:
    friend class Object;
    friend class Engine;
    Object* object_ = nullptr;
    std::uint64_t seq_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool dead_ = false;
    bool noFrame_ = false;
    bool noPhysicsStep_ = false;
    std::uint8_t deaf_ = 0;  // a bit per ContactKind whose callback is the base form
    void MarkDeaf(ContactKind k) { deaf_ |= static_cast<std::uint8_t>(1u << static_cast<int>(k)); }
    bool Deaf(ContactKind k) const { return deaf_ & (1u << static_cast<int>(k)); }
};

// A scene object: name, tag, active flag, parent, ordered children, transform and an optional
// screen rectangle. Children are drawn after (on top of) their parent, in sibling order.
class Object : public std::enable_shared_from_this<Object> {
  public:
    // Makes an object under `parent`, or a root of the current scene when parent is null.
    static Object* Create(const std::string& name, Object* parent = nullptr);
    // Marks the object and its subtree for destruction at the end of the frame.
    static void Destroy(Object* obj);

    ~Object();

    // --- hierarchy ---
    Object* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
    Object* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    size_t ChildCount() const { return children_.size(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void SetParent(Object* newParent, bool keepWorldPosition = false);
    // First descendant (depth first, this excluded) with that name.
    Object* FindChild(const std::string& childName) const;
    // First object with that name among every live object (scene and survivors).
    static Object* Find(const std::string& name);

    // Calls the contact callback of that kind on each enabled component, naming `other`,
    // while this object stays live (not destroyed, active in the hierarchy).
    void ReportContact(ContactKind kind, Object& other) {
        if (!DeafTo(kind)) TellContact(kind, other);
    }
    // No component of this object hears that kind (they all have the base callback).
    bool DeafTo(ContactKind kind) const {
        return deafTo_[static_cast<int>(kind)] >= components_.size();
    }
    // A count that changes whenever an object may start or stop hearing contacts: one is
    // destroyed, switched on or off in the hierarchy, or given a component.
    static std::uint64_t hearingChanges() { return hearingChanges_; }

    // --- active flags ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool destroyed() const { return pendingDestroy_; }

    // --- transform (positions in world pixels, y up; angles in degrees). Written only through
    // the setters, which tell the watches of this object and of everything under it. ---
    const Vec3& localPosition() const { return localPosition_; }
    const Vec3& localEuler() const { return localEuler_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) { Write(localPosition_, p); }
    void SetLocalEuler(Vec3 e) { Write(localEuler_, e); }
    // The turn in the plane alone (localEuler's z).
    void SetLocalRotation(float degrees) { Write(localEuler_.z, degrees); }
    void SetLocalScale(Vec3 s) { Write(localScale_, s); }

  private:
    // What the physics step reads for every moving body (and its contact reports for every
    // pair) first, in as few cache lines as it takes: transform, parent, children and flags.
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_ = Vec3::One();
    Object* parent_ = nullptr;
    std::vector<std::shared_ptr<Object>> children_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool keep_ = false;
    std::uint32_t deafTo_[3] = {};  // per ContactKind: components before this index never hear it
    std::vector<std::unique_ptr<Component>> components_;

  public:
    std::string name;
    std::string tag = "Untagged";

    Vec3 position() const;  // world position
    void SetPosition(Vec3 world);
    float worldRotation() const;  // z, degrees
    Vec2 worldScale() const;      // x and y
    struct World {
        Vec3 position;
        float rotation = 0;
        Vec2 scale;
    };
    // The three at once, in one walk up the parents.
    World WorldTransform() const;
    // This object's world transform given its parent's (what WorldTransform computes last).
    World ComposeWith(const World& p) const {
        Vec2 local{localPosition_.x * p.scale.x, localPosition_.y * p.scale.y};
        Vec2 rotated = Vec2::Rotate(local, p.rotation);
        return {
            {p.position.x + rotated.x, p.position.y + rotated.y, p.position.z + localPosition_.z},
            localEuler_.z + p.rotation,
            {localScale_.x * p.scale.x, localScale_.y * p.scale.y}};
    }
    // WorldTransform, worked out again only when this object's transform, its parent or its
    // parent's world changed since it was last asked for; within one `pass` (a number larger
    // than any pass before, during which nothing moves) each object is looked at once.
    const World& TrackedWorld(std::uint64_t pass) const {
        return tracked_.pass == pass ? tracked_.world : Retrack(pass);
    }
    // After this object moved within `pass`: what its subtree's tracked worlds said in the
    // pass is out of date, and is worked out again when next asked for in it.
    void Untrack(std::uint64_t pass) const;
    // What a world transform is worked out from: the transform fields it reads, bit for bit
    // (so a value written back unchanged counts as no change), the parent and the version of
    // the parent's tracked world. Equal inputs give the same world transform.
    struct Inputs {
        float fields[6];  // localPosition, localEuler.z, the x and y of localScale
        // The parent's address as a 64-bit number, so the struct has no padding where pointers
        // are 32 bits wide (the web build) either.
        std::uint64_t parent;
        std::uint64_t parentVersion;  // kNoVersion matches nothing
        bool operator==(const Inputs& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
    };
    static_assert(sizeof(Inputs) == 6 * sizeof(float) + 2 * sizeof(std::uint64_t),
                  "compared byte for byte: no padding");
    static constexpr std::uint64_t kNoVersion = ~std::uint64_t{0};
    // This object's inputs now; its parent's TrackedWorld must have been asked for in the
    // current pass.
    Inputs CurrentInputs() const {
        return {{localPosition_.x, localPosition_.y, localPosition_.z, localEuler_.z, localScale_.x,
                 localScale_.y},
                reinterpret_cast<std::uintptr_t>(parent_),
                parent_ ? parent_->tracked_.version : 0};
    }
    // WorldTransform given the parent's world transform (null for a root), not tracked.
    World ComposeUnder(const World* parentWorld) const {
        return parentWorld ? ComposeWith(*parentWorld) : WorldTransform();
    }
    // SetPosition with the parent's world transform already known.
    void SetPositionUnder(const World& parentWorld, Vec3 world) {
        SetLocalPosition(LocalPositionUnder(parentWorld, world));
    }
    // The local position that puts this object at `world` under that parent world transform.
    static Vec3 LocalPositionUnder(const World& parentWorld, Vec3 world) {
        const Vec3 pp = parentWorld.position;
        const Vec2 ps = parentWorld.scale;
        Vec2 d = Vec2::Rotate(Vec2{world.x - pp.x, world.y - pp.y}, -parentWorld.rotation);
        return {ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0, world.z - pp.z};
    }

    // --- watches of the world transform ---
    void AddWatch(TransformWatch& w);
    void RemoveWatch(TransformWatch& w);
    // For a watch that moved the object itself (a body writing back where the simulation took
    // it): sets the local position and z rotation, telling only the watches under the object.
    void SetLocalFromWatch(Vec3 position, float rotation) {
        localPosition_ = position;
        localEuler_.z = rotation;
        for (auto& c : children_) c->Touched();
    }
    // Asks for the lines of the transform, parent and children ahead of a walk over many
    // objects that moves them (see Prefetch).
    void PrefetchTransform() const {
        const auto* from = reinterpret_cast<const char*>(&localPosition_);
        Prefetch(from,
                 static_cast<std::size_t>(reinterpret_cast<const char*>(&children_ + 1) - from),
                 true);
    }
    // Starts a new round of telling: watches queued before are taken off by their owner, so
    // every object must tell its watches again on its next change. Objects told in the current
    // round have told everything under them, which lets a second change stop at once.
    static void NewWatchRound() { ++watchRound_; }

    // --- screen rectangle: anchored position is the position relative to the parent's
    // centre, in the parent's units; size is in the object's own units ---
    Vec2 anchoredPosition() const { return localPosition_.xy(); }
    void SetAnchored(Vec2 a) {
        SetAnchoredX(a.x);
        SetAnchoredY(a.y);
    }
    void SetAnchoredX(float x) { Write(localPosition_.x, x); }
    void SetAnchoredY(float y) { Write(localPosition_.y, y); }
    Vec2 size{};
    // World-space size in pixels (size times world scale).
    Vec2 WorldSize() const;
    bool ContainsWorldPoint(Vec2 p) const;

    // --- survival across scene loads ---
    void KeepAcrossScenes();
    bool keptAcrossScenes() const;

    // --- components ---
    template <class T, class... A>
    T* Add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->dead_) return t;
        return nullptr;
    }
    template <class T>
    T* GetInChildren(bool includeInactive = true) const {
        if (auto* t = Get<T>()) return t;
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf_) continue;
            if (auto* t = ch->GetInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // Only in children, not on this object itself.
    template <class T>
    T* GetInDescendants() const {
        for (auto& ch : children_)
            if (auto* t = ch->GetInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    std::weak_ptr<Object> weak() { return weak_from_this(); }

  private:
    friend class Engine;
    friend class Component;
    Object() = default;
    void Attach(std::unique_ptr<Component> c);
    // Recomputes the cached hierarchy flag of this subtree and runs the enable callbacks.
    void RefreshActive();

    // What TrackedWorld last composed, and from which inputs.
    struct Tracked {
        std::uint64_t pass = 0;
        std::uint64_t version = 0;  // 0: never worked out
        Inputs inputs{};
        World world;
    };
    const World& Retrack(std::uint64_t pass) const;
    void TellContact(ContactKind kind, Object& other);
    // A transform field set to `v`: the same bits change nothing, so nobody is told (code
    // that sets a facing or a place every step, mostly to what it was).
    template <class T>
    void Write(T& field, const T& v) {
        if (std::memcmp(&field, &v, sizeof v) == 0) return;
        field = v;
        Touched();
    }
    // Queues the watches of this object and everything under it, once per round.
    void Touched() {
        if (toldAt_ != watchRound_ && watchesHere_ > 0) TellWatches();
    }
    void TellWatches();
    // Adds `n` to the watch count of this object and its ancestors.
    void CountWatches(std::int64_t n);

    mutable Tracked tracked_;
    TransformWatch* watches_ = nullptr;
    // Watches on this object and everything under it: a subtree with none is not walked.
    std::uint64_t watchesHere_ = 0;
    std::uint64_t toldAt_ = 0;  // the round in which this object last told its watches
    static inline thread_local std::uint64_t watchRound_ = 1;
    static inline thread_local std::uint64_t hearingChanges_ = 1;
};

// A reference to an object (or one of its components) that reads empty once the object is
// destroyed. Safe to keep across frames and scene loads.
template <class T = Object>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    void Reset(T* p) {
        ptr_ = p;
        if (!p) {
            obj_.reset();
            return;
        }
        if constexpr (std::is_same_v<T, Object>)
            obj_ = p->weak();
        else
            obj_ = p->object().weak();
    }
    T* get() const {
        // Objects are made and dropped on the game thread only, so an unexpired reference
        // stays valid while the caller uses it: no need to pay for a lock on every read.
        if (obj_.expired()) return nullptr;
        const Object* o;
        if constexpr (std::is_same_v<T, Object>)
            o = ptr_;
        else
            o = &ptr_->object();  // a component lives as long as its object
        return o->destroyed() ? nullptr : ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Identity comparison, also for references whose object is gone.
    bool operator==(const Ref& o) const {
        return ptr_ == o.ptr_ && !obj_.owner_before(o.obj_) && !o.obj_.owner_before(obj_);
    }
    bool Is(const T* p) const { return p && get() == p; }

  private:
    std::weak_ptr<Object> obj_;
    T* ptr_ = nullptr;
};

}  // namespace engine
