/*
 * Draws random items from lists and checks how often each comes up and what is left to draw.
 * GetRandom is fair through used flags and counts, while GetRandomSingle and GetRandomList take
 * items out of a remaining pool. This state sits in two shared tables, KeyDic and SpawnRandomDic,
 * looked up by the id of the list, and goes away when the list is destroyed. A harness is created
 * before drawing, because its seed decides the draws.
 */
#include "util/random_single_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <set>
#include <vector>

#include "engine_fixture.h"

using Scuffleton::PoolList;
using Scuffleton::RandomSingleObject;
using Pool = RandomSingleObject<std::int32_t>;
using List = PoolList<std::int32_t>;

namespace {

engine::EngineSettings Seeded(std::uint64_t seed) {
    engine::EngineSettings s;
    s.seed = seed;
    return s;
}

// Takes a copy, so the caller's list keeps its drawn order while the contents are compared
// regardless of order.
std::vector<std::int32_t> Sorted(std::vector<std::int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Returns a copy of what is left to draw. The list must have been drawn from before, as at()
// throws for an id that has no entry.
std::vector<std::int32_t> Remaining(const List& l) {
    return Pool::SpawnRandomDic().at(l.id()).pool;
}

}  // namespace

TEST(RandomPool, FairDrawsGiveEveryItemOncePerCycleInANewOrder) {
    std::set<std::vector<std::int32_t>> firstCycles;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        testing_support::EngineHarness h(Seeded(seed));
        List l{10, 20, 30};
        std::vector<std::int32_t> a, b;
        // Three items make a cycle of three draws, so a and b each hold one full cycle.
        for (int i = 0; i < 3; ++i) a.push_back(Pool::GetRandom(l));
        for (int i = 0; i < 3; ++i) b.push_back(Pool::GetRandom(l));
        EXPECT_EQ(Sorted(a), (std::vector<std::int32_t>{10, 20, 30}));
        EXPECT_EQ(Sorted(b), (std::vector<std::int32_t>{10, 20, 30}));
        firstCycles.insert(a);
        for (auto& s : Pool::SpawnRandomDic().at(l.id()).status) {
            // Two cycles give a count of 2. The flags are all still set, so clearing them is left
            // to the next draw and does not happen when a cycle ends.
            EXPECT_EQ(s.countUsed, 2);
            EXPECT_TRUE(s.used);
        }
    }
    // Three items have six orders, and the 20 seeds must bring up at least four of them.
    EXPECT_GT(firstCycles.size(), 3u);  // the order really is drawn

    testing_support::EngineHarness h;
    // With a single item each draw ends a cycle, and the next must still find something to draw.
    List one{7};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Pool::GetRandom(one), 7);
}

TEST(RandomPool, ListDrawRunningOutMidCallStartsTheNewCycleAtOnce) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        testing_support::EngineHarness h(Seeded(seed));
        List l{1, 2, 3};
        auto first = Pool::GetRandomList(2, l);
        ASSERT_EQ(first.size(), 2u);
        EXPECT_NE(first[0], first[1]);
        ASSERT_EQ(Remaining(l).size(), 1u);
        const std::int32_t last = Remaining(l)[0];
        EXPECT_EQ(std::count(first.begin(), first.end(), last), 0);

        // One item is left, so this call takes it, refills and draws once more. If the first call
        // gave 1 and 3, this one starts with 2.
        auto second = Pool::GetRandomList(2, l);
        ASSERT_EQ(second.size(), 2u);
        EXPECT_EQ(second[0], last);
        // The refill puts the last item back too, but the same call must not return it twice. If
        // the call gives 2 and 1, then 2 and 3 remain.
        EXPECT_NE(second[1], last);
        // The new cycle lost only the item taken from it.
        std::vector<std::int32_t> expect;
        for (std::int32_t v : {1, 2, 3})
            if (v != second[1]) expect.push_back(v);
        EXPECT_EQ(Sorted(Remaining(l)), expect);
    }
}

TEST(RandomPool, ListDrawOfEveryItemReturnsAllOfThemEachCall) {
    testing_support::EngineHarness h;
    List l{4, 5, 6};
    std::set<std::vector<std::int32_t>> orders;
    for (int i = 0; i < 12; ++i) {
        // Each call takes the whole pool, so the next one has to begin with a full pool again.
        auto r = Pool::GetRandomList(3, l);
        EXPECT_EQ(Sorted(r), (std::vector<std::int32_t>{4, 5, 6}));
        orders.insert(r);
    }
    EXPECT_GT(orders.size(), 1u);
    // Asking for more than the list holds stops short instead of inventing items.
    EXPECT_EQ(Sorted(Pool::GetRandomList(5, l)), (std::vector<std::int32_t>{4, 5, 6}));
}

TEST(RandomPool, ListsAreKeptApartByIdentityAndSeeOnlyTheirFirstContents) {
    testing_support::EngineHarness h;
    // The contents are equal, yet each list has its own id and its own pool. Two draws from the
    // first leave one item, one draw from the second leaves two.
    List a{1, 2, 3}, b{1, 2, 3};
    Pool::GetRandomSingle(a);
    Pool::GetRandomSingle(a);
    Pool::GetRandomSingle(b);
    EXPECT_EQ(Remaining(a).size(), 1u);
    EXPECT_EQ(Remaining(b).size(), 2u);

    // Items added after the first use are never drawn.
    a.push_back(99);
    List fair{1, 2};
    Pool::GetRandom(fair);
    fair.push_back(99);
    // Forty rounds go through many cycles, so the added item must not slip in when a pool or the
    // used flags are renewed.
    for (int i = 0; i < 40; ++i) {
        EXPECT_NE(Pool::GetRandomSingle(a), 99);
        EXPECT_NE(Pool::GetRandom(fair), 99);
    }
    // ...except by the exception draw, which reads the live list.
    EXPECT_EQ(Pool::GetRandomException({1, 2, 3}, a), 99);

    // A copy is another list; a moved list keeps its history.
    List copy = b;
    EXPECT_NE(copy.id(), b.id());
    // The copy has no entry of its own until something is drawn from it.
    EXPECT_EQ(Pool::KeyDic().count(copy.id()), 0u);
    const auto id = b.id();
    // The id moves along with the contents, so the entry made by the one draw from b is still
    // found.
    List moved = std::move(b);
    EXPECT_EQ(moved.id(), id);
    EXPECT_EQ(Remaining(moved).size(), 2u);
}

TEST(RandomPool, ANewListAtADeadListsAddressStartsFresh) {
    testing_support::EngineHarness h;
    // Building both lists by hand in the same storage makes sure that they share an address. It
    // also means that their destructors have to be called by hand.
    alignas(List) unsigned char storage[sizeof(List)];
    const size_t keysBefore = Pool::KeyDic().size();
    const size_t spawnBefore = Pool::SpawnRandomDic().size();

    List* old = new (storage) List{1, 2, 3};
    Pool::GetRandomSingle(*old);
    Pool::GetRandomSingle(*old);
    const auto oldId = old->id();
    EXPECT_EQ(Pool::KeyDic().size(), keysBefore + 1);
    // The destructor has to take the list's entries out of both tables, which the sizes below
    // confirm.
    old->~List();
    EXPECT_EQ(Pool::KeyDic().size(), keysBefore);
    EXPECT_EQ(Pool::SpawnRandomDic().size(), spawnBefore);

    // Same address, other contents: it must not inherit the dead list's view or pool.
    List* fresh = new (storage) List{7, 8};
    ASSERT_EQ(static_cast<void*>(fresh), static_cast<void*>(old));
    EXPECT_NE(fresh->id(), oldId);
    std::vector<std::int32_t> drawn;
    // Two draws empty a pool of two, so both new items must appear; a 1, 2 or 3 would come from
    // the dead list.
    for (int i = 0; i < 2; ++i) drawn.push_back(Pool::GetRandomSingle(*fresh));
    EXPECT_EQ(Sorted(drawn), (std::vector<std::int32_t>{7, 8}));
    fresh->~List();
}

TEST(RandomPool, ListsMadeForEveryDrawLeaveNothingBehind) {
    testing_support::EngineHarness h;
    const size_t keysBefore = Pool::KeyDic().size();
    const size_t spawnBefore = Pool::SpawnRandomDic().size();
    List kept{1, 2, 3, 4};
    for (int i = 0; i < 1000; ++i) {
        // As mini-game 1 does: a fresh list of the characters for each draw.
        Pool::GetRandom(List{1, 2, 3});
        // A temporary list dies at the end of its statement and must take its entries with it.
        // Otherwise the tables would grow with each draw.
        Pool::GetRandomList(2, List{1, 2, 3});
        Pool::GetRandom(kept);
    }
    // The one entry more belongs to the list that is still alive.
    EXPECT_EQ(Pool::KeyDic().size(), keysBefore + 1);
    EXPECT_EQ(Pool::SpawnRandomDic().size(), spawnBefore + 1);
    // 1000 draws over four items are 250 full cycles, so the counts are exactly equal in spite of
    // the lists created in between.
    for (auto& s : Pool::SpawnRandomDic().at(kept.id()).status) EXPECT_EQ(s.countUsed, 250);
}

TEST(RandomPool, ThePoolEditingOperationsAndTheirLogLines) {
    testing_support::EngineHarness h;
    List l{1, 2, 3};
    List unknown{1};
    // Nothing was drawn from this list, so it has no entry, and the call only leaves a log line.
    Pool::RemoveInTemp(unknown, 1);
    EXPECT_TRUE(h.Logged("khong co list nay trong danh sach quan ly"));

    // Known to the fair draws only: no remaining pool to put anything back into.
    List fair{1, 2};
    Pool::GetRandom(fair);
    Pool::AddObjectToTempList(2, fair);
    EXPECT_TRUE(h.Logged("list not remain"));

    std::int32_t taken = Pool::GetRandomSingle(l);
    // Putting the drawn item back makes the pool complete again, whichever item it was.
    Pool::AddObjectToTempList(taken, l);
    EXPECT_EQ(Sorted(Remaining(l)), (std::vector<std::int32_t>{1, 2, 3}));
    Pool::RemoveInTemp(l, 2);
    EXPECT_EQ(Sorted(Remaining(l)), (std::vector<std::int32_t>{1, 3}));
    // A list without an entry gives false here and no error.
    EXPECT_FALSE(Pool::CheckIsLastObjInPool(unknown));
    Pool::ManualReFill(l);
    // Compared without sorting: a refill restores the pool in the order of the list.
    EXPECT_EQ(Remaining(l), (std::vector<std::int32_t>{1, 2, 3}));

    // Refreshing clears the used flags; the counts stay.
    Pool::ManuaRefesh(fair);
    for (auto& s : Pool::SpawnRandomDic().at(fair.id()).status) EXPECT_FALSE(s.used);
    int counted = 0;
    for (auto& s : Pool::SpawnRandomDic().at(fair.id()).status) counted += s.countUsed;
    // Only one draw was made from this list, so the counts add up to 1 even after the flags were
    // cleared.
    EXPECT_EQ(counted, 1);

    // Drops one list from both tables, while FreeDictionary below empties them for all lists. The
    // lists live on until the end of the test, so their destructors run with no entry left to
    // erase.
    Pool::Remove(l);
    EXPECT_EQ(Pool::KeyDic().count(l.id()), 0u);
    EXPECT_EQ(Pool::SpawnRandomDic().count(l.id()), 0u);
    Pool::FreeDictionary();
    EXPECT_TRUE(Pool::KeyDic().empty());
    EXPECT_TRUE(Pool::SpawnRandomDic().empty());
}

TEST(RandomPool, ObjectReferencesCompareByIdentityVectorsByValue) {
    testing_support::EngineHarness h;
    h.engine().RegisterScene("A", [](engine::Object&) {});
    h.engine().LoadScene("A");
    // Two objects that look the same are two items.
    engine::Ref<> a = engine::Object::Create("twin", h.engine().canvas());
    engine::Ref<> b = engine::Object::Create("twin", h.engine().canvas());
    PoolList<engine::Ref<>> objects{a, b};
    auto both = RandomSingleObject<engine::Ref<>>::GetRandomList(2, objects);
    ASSERT_EQ(both.size(), 2u);
    // Both objects have the same name, so they can only be told apart by identity.
    EXPECT_FALSE(both[0] == both[1]);

    PoolList<engine::Vec2> points{{0, 1}, {2, 3}};
    auto p = RandomSingleObject<engine::Vec2>::GetRandomSingle(points);
    // After the draw only the other point is left. It is named by a newly made value, so removal
    // has to compare by value. That leaves the pool empty, and the check below is then true.
    RandomSingleObject<engine::Vec2>::RemoveInTemp(
        points, p == engine::Vec2{0, 1} ? engine::Vec2{2, 3} : engine::Vec2{0, 1});
    EXPECT_TRUE(RandomSingleObject<engine::Vec2>::CheckIsLastObjInPool(points));

    PoolList<char16_t> letters{u'a', u'b'};
    // Two fair draws from two letters are one whole cycle, so both must turn up.
    std::set<char16_t> seen{RandomSingleObject<char16_t>::GetRandom(letters),
                            RandomSingleObject<char16_t>::GetRandom(letters)};
    EXPECT_EQ(seen, (std::set<char16_t>{u'a', u'b'}));

    PoolList<engine::Vec3> v3{{1, 2, 3}};
    EXPECT_EQ(RandomSingleObject<engine::Vec3>::GetRandom(v3), (engine::Vec3{1, 2, 3}));
    PoolList<engine::Object*> raw{a.get()};
    EXPECT_EQ(RandomSingleObject<engine::Object*>::GetRandomSingle(raw), a.get());
}

TEST(RandomPool, TheSameSeedGivesTheSameDraws) {
    // Each run makes a new harness with the same seed and a new list with another id, so the draws
    // may depend on the seed but not on the id. The ten fair draws are two cycles, and the list
    // draw then adds four more from the remaining pool.
    auto run = [] {
        testing_support::EngineHarness h(Seeded(42));
        List l{1, 2, 3, 4, 5};
        std::vector<std::int32_t> out;
        for (int i = 0; i < 10; ++i) out.push_back(Pool::GetRandom(l));
        for (auto v : Pool::GetRandomList(4, l)) out.push_back(v);
        return out;
    };
    EXPECT_EQ(run(), run());
}
