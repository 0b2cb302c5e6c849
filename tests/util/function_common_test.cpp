/*
 * Checks helpers that shuffle, swap, clone and convert lists, mainly with characters and once with
 * object pointers. What matters throughout is which calls give back a new list and which change
 * the one passed in.
 */
#include "util/function_common.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

#include "engine_fixture.h"

using Scuffleton::FunctionCommon;
using Chars = FunctionCommon<char16_t>;

TEST(FunctionCommon, SwapShufflesIntoANewListAndLeavesTheOriginal) {
    testing_support::EngineHarness h;
    EXPECT_TRUE(Chars::Swap({}).empty());
    EXPECT_EQ(Chars::Swap({u'x'}), (std::vector<char16_t>{u'x'}));

    const std::vector<char16_t> target{u'a', u'b', u'c', u'd'};
    std::set<std::vector<char16_t>> orders;
    for (int i = 0; i < 30; ++i) {
        auto r = Chars::Swap(target);
        auto sorted = r;
        std::sort(sorted.begin(), sorted.end());
        // Sorting brings back the original, so a shuffle may neither lose nor double an item.
        EXPECT_EQ(sorted, target);
        orders.insert(r);
    }
    EXPECT_EQ(target, (std::vector<char16_t>{u'a', u'b', u'c', u'd'}));
    // Four letters have 24 orders. Of 30 shuffles at least six must differ, which a fixed
    // reordering would not manage.
    EXPECT_GT(orders.size(), 5u);
}

TEST(FunctionCommon, SwapIndexCloneListAndArrayToList) {
    std::vector<char16_t> l{u'a', u'b', u'c'};
    // The result is a reference to the list passed in, and swapping an index with itself changes
    // nothing.
    EXPECT_EQ(&Chars::SwapIndex(l, 1, 1), &l);
    EXPECT_EQ(l, (std::vector<char16_t>{u'a', u'b', u'c'}));
    Chars::SwapIndex(l, 0, 2);
    EXPECT_EQ(l, (std::vector<char16_t>{u'c', u'b', u'a'}));
    // The valid indexes are 0 to 2. A call with a bad one must throw and leave the list as it was,
    // which the check after these two confirms.
    EXPECT_THROW(Chars::SwapIndex(l, 0, 3), std::out_of_range);
    EXPECT_THROW(Chars::SwapIndex(l, -1, 0), std::out_of_range);
    EXPECT_EQ(l, (std::vector<char16_t>{u'c', u'b', u'a'}));

    auto clone = Chars::CloneList(l);
    clone[0] = u'z';
    EXPECT_EQ(l[0], u'c');

    const std::array<char16_t, 3> arr{u'p', u'q', u'r'};
    EXPECT_EQ(Chars::ArrayToList(arr), (std::vector<char16_t>{u'p', u'q', u'r'}));

    // With object references the clone holds the same objects.
    testing_support::EngineHarness h;
    h.engine().RegisterScene("A", [](engine::Object&) {});
    h.engine().LoadScene("A");
    engine::Object* o = engine::Object::Create("o", h.engine().canvas());
    EXPECT_EQ(FunctionCommon<engine::Object*>::CloneList({o})[0], o);
}
