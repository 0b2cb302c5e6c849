#pragma once
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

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

  private:
    enum class Kind { Begin, Persist, End };
    struct Pair {
        Object* a = nullptr;  // the side whose collider was made first
        Object* b = nullptr;
        int touching = 0;                   // fixture pairs touching now
        bool reported = false;              // told as begun, not yet as ended
        bool leftA = false, leftB = false;  // that side's collider went away, so it hears nothing
        bool done = false;
        // Keeps both objects (and their parents) in memory until the end is told, in case
        // they are destroyed and freed before the next report.
        std::vector<std::shared_ptr<Object>> hold;
    };
    using Key = std::pair<const Object*, const Object*>;
    static Key KeyOf(const Object* x, const Object* y);
    static void Tell(Object& to, Object& other, Kind kind);
    static void Hold(std::vector<std::shared_ptr<Object>>& hold, Object* o);

    std::map<Key, std::uint64_t> index_;
    std::map<std::uint64_t, Pair> pairs_;  // by the order they began
    std::uint64_t next_ = 0;
};

}  // namespace engine
