#include "platform/physics/contact_book.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/prefetch.h"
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

size_t ContactBook::Index::Home(const Key& k) const {
    auto x = reinterpret_cast<std::uintptr_t>(k.first);
    auto y = reinterpret_cast<std::uintptr_t>(k.second);
    std::uint64_t h = (x ^ (y * 0x9E3779B97F4A7C15ull)) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
}

inline ContactBook::Index::Slot& ContactBook::Index::Probe(const Key& k) {
    size_t i = Home(k);
    while (slots_[i].key.first && slots_[i].key != k) i = (i + 1) & (slots_.size() - 1);
    return slots_[i];
}

void ContactBook::Index::Prefetch(const Key& k) const {
    if (!slots_.empty()) engine::Prefetch(&slots_[Home(k)], sizeof(Slot));
}

std::uint32_t* ContactBook::Index::Find(const Key& k) {
    if (slots_.empty()) return nullptr;
    Slot& s = Probe(k);
    return s.key.first ? &s.slot : nullptr;
}

std::pair<std::uint32_t*, bool> ContactBook::Index::Insert(const Key& k, std::uint32_t slot) {
    Slot* s = slots_.empty() ? nullptr : &Probe(k);
    if (s && s->key.first) return {&s->slot, false};
    if ((used_ + 1) * 2 > slots_.size()) {
        Grow();
        s = &Probe(k);
    }
    *s = {k, slot};
    ++used_;
    return {&s->slot, true};
}

void ContactBook::Index::Erase(const Key& k) {
    if (slots_.empty()) return;
    const size_t mask = slots_.size() - 1;
    size_t i = static_cast<size_t>(&Probe(k) - slots_.data());
    if (!slots_[i].key.first) return;
    // Moves back every later slot of the run that may sit there, so no lookup stops early.
    for (size_t j = (i + 1) & mask; slots_[j].key.first; j = (j + 1) & mask) {
        size_t home = Home(slots_[j].key);
        // The slot at j stays unless its home lies cyclically outside (i, j].
        bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (stays) continue;
        slots_[i] = slots_[j];
        i = j;
    }
    slots_[i] = Slot{};
    --used_;
}

void ContactBook::Index::Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? 64 : old.size() * 2);
    used_ = 0;
    for (const Slot& s : old)
        if (s.key.first) Insert(s.key, s.slot);
}

ContactBook::Key ContactBook::KeyOf(const Object* x, const Object* y) {
    return std::less<const Object*>()(x, y) ? Key{x, y} : Key{y, x};
}

void ContactBook::BeginContact(b2Contact* contact) {
    Note({ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()), true});
}

void ContactBook::EndContact(b2Contact* contact) {
    Note({ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()), false});
}

void ContactBook::Note(const Event& e) {
    if (stepping_)
        stepEvents_.push_back(e);
    else
        Take(e);
}

void ContactBook::Take(const Event& e) {
    if (e.begins)
        Began(e.a, e.b);
    else
        Ended(e.a, e.b);
}

void ContactBook::TakeStepEvents() {
    // Each one's colliders a few events ahead, and where its pair is looked up once those
    // are in: nothing can switch a collider off or free it in the step, so they read now what
    // they read when Box2D told the event.
    constexpr size_t kCollidersAhead = 8, kIndexAhead = 4;
    const size_t n = stepEvents_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kCollidersAhead < n) {
            const Event& e = stepEvents_[i + kCollidersAhead];
            if (e.a) e.a->PrefetchContactFields();
            if (e.b) e.b->PrefetchContactFields();
        }
        if (i + kIndexAhead < n) {
            const Event& e = stepEvents_[i + kIndexAhead];
            if (e.a && e.b) index_.Prefetch(KeyOf(&e.a->object(), &e.b->object()));
        }
        Take(stepEvents_[i]);
    }
    stepEvents_.clear();
}

void ContactBook::Began(Collider* ca, Collider* cb) {
    if (!ca || !cb || &ca->object() == &cb->object()) return;
    if (cb->serial_ < ca->serial_) std::swap(ca, cb);
    auto [slot, fresh] = index_.Insert(KeyOf(&ca->object(), &cb->object()), NextSlot());
    if (fresh) {
        TakeNextSlot();
        Pair& p = slots_[*slot];
        p.a = &ca->object();
        p.b = &cb->object();
        order_.push_back(*slot);
    }
    Pair& p = slots_[*slot];
    if (p.touching++ == 0) {
        p.leftA = p.leftB = false;
        Requiet(*slot);
    }
}

std::uint32_t ContactBook::NextSlot() const {
    return free_.empty() ? static_cast<std::uint32_t>(slots_.size()) : free_.back();
}

void ContactBook::TakeNextSlot() {
    if (free_.empty()) {
        slots_.emplace_back();
        quiet_.push_back(0);
    } else {
        free_.pop_back();
    }
}

void ContactBook::Requiet(std::uint32_t slot) {
    const Pair& p = slots_[slot];
    quiet_[slot] = p.touching > 0 && p.hold.empty() ? p.quietAt : 0;
}

void ContactBook::Ended(Collider* ca, Collider* cb) {
    if (!ca || !cb) return;
    std::uint32_t* slot = index_.Find(KeyOf(&ca->object(), &cb->object()));
    if (!slot) return;
    Pair& p = slots_[*slot];
    if (p.touching == 0 || --p.touching > 0) return;
    if (&ca->object() != p.a) std::swap(ca, cb);
    p.leftA = !ca->live_;
    p.leftB = !cb->live_;
    if (p.reported && p.hold.empty() && !stepping_) {
        Hold(p.hold, p.a);
        Hold(p.hold, p.b);
    }
    Requiet(*slot);
}

void ContactBook::Hold(std::vector<std::shared_ptr<Object>>& hold, Object* o) {
    for (; o; o = o->parent()) hold.push_back(o->shared_from_this());
}

size_t ContactBook::PassQuiet(size_t k, std::uint64_t heard) const {
    // Still touching, and nothing that could make either side live or listening again
    // happened since: the persist goes unheard, without looking at the pair or its objects.
    const size_t n = order_.size();
    while (k < n && quiet_[order_[k]] == heard) ++k;
    return k;
}

void ContactBook::Dispatch() {
    // By place, and each pair looked up again after the callbacks: what they switch off ends
    // contacts, which changes pairs while this runs.
    if (order_.empty()) return;
    const std::uint64_t heard = Object::hearingChanges();
    for (size_t k = PassQuiet(0, heard); k < order_.size(); k = PassQuiet(k + 1, heard)) {
        const std::uint32_t slot = order_[k];
        Pair& p = slots_[slot];
        bool liveA = Live(*p.a), liveB = Live(*p.b);
        if (p.touching > 0 && liveA && liveB) {
            ContactKind kind = p.reported ? ContactKind::Persist : ContactKind::Begin;
            p.reported = true;
            p.hold.clear();
            Object &a = *p.a, &b = *p.b;
            a.ReportContact(kind, b);
            b.ReportContact(kind, a);
            // The callbacks may have changed the book: the pair is looked up again.
            Pair& q = slots_[slot];
            const std::uint64_t now = Object::hearingChanges();
            if (q.touching > 0 && Live(*q.a) && Live(*q.b) && q.a->DeafTo(ContactKind::Persist) &&
                q.b->DeafTo(ContactKind::Persist))
                q.quietAt = now;
            Requiet(slot);
            continue;
        }
        if (p.reported) {
            p.reported = false;
            Object &a = *p.a, &b = *p.b;
            bool tellA = liveA && !p.leftA, tellB = liveB && !p.leftB;
            if (tellA) a.ReportContact(ContactKind::End, b);
            if (tellB) b.ReportContact(ContactKind::End, a);
        }
        Pair& q = slots_[slot];
        // Over, or one side is on its way out: nothing more to tell about this pair.
        if (!q.reported && (q.touching == 0 || !Live(*q.a) || !Live(*q.b)))
            over_.push_back(static_cast<std::uint32_t>(k));
    }
    if (over_.empty()) return;
    // Freed only once the book is in order again: the last hold on an object may go here.
    std::vector<std::shared_ptr<Object>> released;
    auto kept = order_.begin() + over_.front();
    for (size_t n = 0; n < over_.size(); ++n) {
        const std::uint32_t slot = order_[over_[n]];
        Pair& p = slots_[slot];
        index_.Erase(KeyOf(p.a, p.b));
        for (auto& h : p.hold) released.push_back(std::move(h));
        p = Pair{};
        Requiet(slot);
        free_.push_back(slot);
        // The pairs up to the next one that is over move up, in order.
        auto from = order_.begin() + over_[n] + 1;
        auto to = n + 1 < over_.size() ? order_.begin() + over_[n + 1] : order_.end();
        kept = std::copy(from, to, kept);
    }
    order_.erase(kept, order_.end());
    over_.clear();
}

}  // namespace engine
