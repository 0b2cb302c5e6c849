#include "platform/physics/contact_book.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace engine {

namespace {

Collider* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

bool Live(const Object& o) {
    return !o.destroyed() && o.activeInHierarchy();
}

}  // namespace

ContactBook::Key ContactBook::KeyOf(const Object* x, const Object* y) {
    return std::less<const Object*>()(x, y) ? Key{x, y} : Key{y, x};
}

void ContactBook::BeginContact(b2Contact* contact) {
    Collider* ca = ColliderOf(contact->GetFixtureA());
    Collider* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || &ca->object() == &cb->object()) return;
    if (cb->serial_ < ca->serial_) std::swap(ca, cb);
    auto [it, fresh] = index_.try_emplace(KeyOf(&ca->object(), &cb->object()), next_);
    if (fresh) {
        Entry& e = pairs_.emplace_back();
        e.serial = next_++;
        e.pair.a = &ca->object();
        e.pair.b = &cb->object();
    }
    Pair& p = fresh ? pairs_.back().pair : PairOf(it->second);
    if (p.touching++ == 0) p.leftA = p.leftB = false;
}

ContactBook::Pair& ContactBook::PairOf(std::uint64_t serial) {
    auto at = std::lower_bound(pairs_.begin(), pairs_.end(), serial,
                               [](const Entry& e, std::uint64_t s) { return e.serial < s; });
    return at->pair;
}

void ContactBook::EndContact(b2Contact* contact) {
    Collider* ca = ColliderOf(contact->GetFixtureA());
    Collider* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    auto it = index_.find(KeyOf(&ca->object(), &cb->object()));
    if (it == index_.end()) return;
    Pair& p = PairOf(it->second);
    if (p.touching == 0 || --p.touching > 0) return;
    if (&ca->object() != p.a) std::swap(ca, cb);
    p.leftA = !ca->live_;
    p.leftB = !cb->live_;
    if (p.reported && p.hold.empty() && !stepping_) {
        Hold(p.hold, p.a);
        Hold(p.hold, p.b);
    }
}

void ContactBook::Hold(std::vector<std::shared_ptr<Object>>& hold, Object* o) {
    for (; o; o = o->parent()) hold.push_back(o->shared_from_this());
}

void ContactBook::Dispatch() {
    // By index, and each pair looked up again after the callbacks: what they switch off ends
    // contacts, which changes pairs while this runs.
    bool anyDone = false;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i].pair;
        bool liveA = Live(*p.a), liveB = Live(*p.b);
        if (p.touching > 0 && liveA && liveB) {
            ContactKind kind = p.reported ? ContactKind::Persist : ContactKind::Begin;
            p.reported = true;
            p.hold.clear();
            Object &a = *p.a, &b = *p.b;
            a.ReportContact(kind, b);
            b.ReportContact(kind, a);
            continue;
        }
        if (p.reported) {
            p.reported = false;
            Object &a = *p.a, &b = *p.b;
            bool tellA = liveA && !p.leftA, tellB = liveB && !p.leftB;
            if (tellA) a.ReportContact(ContactKind::End, b);
            if (tellB) b.ReportContact(ContactKind::End, a);
        }
        Pair& q = pairs_[i].pair;
        // Over, or one side is on its way out: nothing more to tell about this pair.
        q.done = !q.reported && (q.touching == 0 || !Live(*q.a) || !Live(*q.b));
        anyDone |= q.done;
    }
    if (!anyDone) return;
    // Freed only once the book is in order again: the last hold on an object may go here.
    std::vector<std::shared_ptr<Object>> released;
    auto kept = pairs_.begin();
    for (auto& e : pairs_) {
        if (e.pair.done) {
            index_.erase(KeyOf(e.pair.a, e.pair.b));
            for (auto& h : e.pair.hold) released.push_back(std::move(h));
            continue;
        }
        if (&*kept != &e) *kept = std::move(e);
        ++kept;
    }
    pairs_.erase(kept, pairs_.end());
}

}  // namespace engine
