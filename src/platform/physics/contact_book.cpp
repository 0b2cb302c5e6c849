#include "platform/physics/contact_book.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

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
        Pair p;
        p.a = &ca->object();
        p.b = &cb->object();
        pairs_.emplace(next_++, std::move(p));
    }
    Pair& p = pairs_.at(it->second);
    if (p.touching++ == 0) p.leftA = p.leftB = false;
}

void ContactBook::EndContact(b2Contact* contact) {
    Collider* ca = ColliderOf(contact->GetFixtureA());
    Collider* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    auto it = index_.find(KeyOf(&ca->object(), &cb->object()));
    if (it == index_.end()) return;
    Pair& p = pairs_.at(it->second);
    if (p.touching == 0 || --p.touching > 0) return;
    if (&ca->object() != p.a) std::swap(ca, cb);
    p.leftA = !ca->live_;
    p.leftB = !cb->live_;
    if (p.reported && p.hold.empty()) {
        Hold(p.hold, p.a);
        Hold(p.hold, p.b);
    }
}

void ContactBook::Hold(std::vector<std::shared_ptr<Object>>& hold, Object* o) {
    for (; o; o = o->parent()) hold.push_back(o->shared_from_this());
}

void ContactBook::Dispatch() {
    for (auto& [serial, p] : pairs_) {
        bool liveA = Live(*p.a), liveB = Live(*p.b);
        if (p.touching > 0 && liveA && liveB) {
            Kind kind = p.reported ? Kind::Persist : Kind::Begin;
            p.reported = true;
            p.hold.clear();
            Tell(*p.a, *p.b, kind);
            Tell(*p.b, *p.a, kind);
            continue;
        }
        if (p.reported) {
            p.reported = false;
            if (liveA && !p.leftA) Tell(*p.a, *p.b, Kind::End);
            if (liveB && !p.leftB) Tell(*p.b, *p.a, Kind::End);
        }
        // Over, or one side is on its way out: nothing more to tell about this pair.
        p.done = !p.reported && (p.touching == 0 || !Live(*p.a) || !Live(*p.b));
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (!it->second.done) {
            ++it;
            continue;
        }
        index_.erase(KeyOf(it->second.a, it->second.b));
        it = pairs_.erase(it);  // may free objects that were held for their end
    }
}

void ContactBook::Tell(Object& to, Object& other, Kind kind) {
    Contact contact{&other};
    // Components added by these callbacks hear from the next report on.
    size_t n = to.components().size();
    for (size_t i = 0; i < n; ++i) {
        if (!Live(to)) return;  // destroyed or switched off by an earlier callback
        Component* c = to.components()[i].get();
        if (!c->enabled()) continue;
        switch (kind) {
            case Kind::Begin:
                c->ContactBegin(contact);
                break;
            case Kind::Persist:
                c->ContactPersist(contact);
                break;
            case Kind::End:
                c->ContactEnd(contact);
                break;
        }
    }
}

}  // namespace engine
