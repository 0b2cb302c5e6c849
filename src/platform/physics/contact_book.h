#pragma once
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Object;

// Collects Box2D's contact begins and ends (during the step, and when code removes colliders)
// per pair of objects, and reports them after the step: begin once, persist at every later
// step while they touch, end once. Begin and end events between two reports cancel out, so a
// body that is switched to kinematic and back while touching keeps its contact.
class ContactBook : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // Pairs in the order they began; every pair is checked again just before its report.
    void Dispatch();
    // Around the Box2D step: contacts that end inside it are reported right after it, before
    // anything can free their objects, so only ends outside a step hold on to them. The
    // begins and ends of a step are noted as they come and taken into the book in their order
    // when it is over, a few at a time, so that the lines each one reads are asked for ahead.
    void SetStepping(bool on) {
        // Before stepping_ goes off: ends inside the step hold nothing.
        if (!on && !stepEvents_.empty()) TakeStepEvents();
        stepping_ = on;
    }

  private:
    // A begin or end of the contact of two fixtures with these colliders (null for a fixture
    // without one).
    struct Event {
        Collider* a;
        Collider* b;
        bool begins;
    };
    struct Pair {
        Object* a = nullptr;  // the side whose collider was made first
        Object* b = nullptr;
        int touching = 0;                   // fixture pairs touching now
        bool reported = false;              // told as begun, not yet as ended
        bool leftA = false, leftB = false;  // that side's collider went away, so it hears nothing
        // Object::hearingChanges() when both sides were last found live and deaf to
        // persists: while it stays the same, a persist would tell nobody.
        std::uint64_t quietAt = 0;
        // Keeps both objects (and their parents) in memory until the end is told, in case
        // they are destroyed and freed before the next report.
        std::vector<std::shared_ptr<Object>> hold;
    };
    using Key = std::pair<const Object*, const Object*>;
    // Key to slot, in one flat table (open addressing, linear probing): a begin or end is
    // looked up in a place or two instead of a chain of nodes all over the heap.
    class Index {
      public:
        // The slot stored for `k`, or null.
        std::uint32_t* Find(const Key& k);
        // Asks for the line where the lookup of `k` starts (see Prefetch).
        void Prefetch(const Key& k) const;
        // Stores `slot` for `k` unless it has one; returns the one it has and whether it is new.
        std::pair<std::uint32_t*, bool> Insert(const Key& k, std::uint32_t slot);
        void Erase(const Key& k);

      private:
        struct Slot {
            Key key{};  // key.first null: empty
            std::uint32_t slot = 0;
        };
        size_t Home(const Key& k) const;
        // The place that holds `k`, or the empty one where the probe for it ends.
        Slot& Probe(const Key& k);
        void Grow();
        std::vector<Slot> slots_;
        size_t used_ = 0;
    };
    static Key KeyOf(const Object* x, const Object* y);
    // Kept for the end of the step while stepping, else taken into the book at once.
    void Note(const Event& e);
    // Into the book: a begin is one more fixture pair of the two objects touching, an end one
    // fewer.
    void Take(const Event& e);
    void Began(Collider* ca, Collider* cb);
    void Ended(Collider* ca, Collider* cb);
    void TakeStepEvents();
    static void Hold(std::vector<std::shared_ptr<Object>>& hold, Object* o);
    // Where a new pair goes (a pair stays in its slot until it is over), and taking it.
    std::uint32_t NextSlot() const;
    void TakeNextSlot();
    // The first place in order_ from `k` on whose pair may be heard (its size if none).
    size_t PassQuiet(size_t k, std::uint64_t heard) const;
    // Brings quiet_ in line with the pair in `slot` after its touching, hold or quietAt changed.
    void Requiet(std::uint32_t slot);

    Index index_;
    std::vector<Pair> slots_;
    std::vector<std::uint32_t> free_;   // slots whose pair is over
    std::vector<std::uint32_t> order_;  // slots of the pairs in the order they began
    // By slot, for the walk over order_ to pass a pair that nobody can hear without reading
    // it (a Pair is about a cache line, and nearly every pair is quiet): the pair's quietAt
    // while it touches and holds nothing, else 0, which hearingChanges() never is. Every
    // change to a pair's touching, hold or quietAt is followed by Requiet.
    std::vector<std::uint64_t> quiet_;
    std::vector<std::uint32_t> over_;  // Dispatch's: places in order_ of the pairs it found over
    std::vector<Event> stepEvents_;    // the begins and ends of the step, in their order
    bool stepping_ = false;
};

}  // namespace engine
