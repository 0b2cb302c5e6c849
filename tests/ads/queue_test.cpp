/*
 * Checks a queue of callbacks from two sides: a second thread that pushes while the game thread
 * delivers, and a handler that pushes again while it is being delivered. Both tests call Deliver
 * on the test's own thread, which stands for the game thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/ads/notification_queue.h"

namespace {

// An SDK that calls back from its own thread: everything it pushes runs once, in order, on the
// thread that delivers.
TEST(NotificationQueue, DeliversOnTheGameThreadWhatAnotherThreadPushes) {
    engine::ads::NotificationQueue queue;
    constexpr int kCount = 20000;
    const std::thread::id game = std::this_thread::get_id();
    std::vector<int> seen;
    std::atomic<bool> done{false};
    bool offThread = false;
    std::thread sdk([&] {
        for (int i = 0; i < kCount; ++i)
            queue.Push([&seen, &offThread, game, i] {
                if (std::this_thread::get_id() != game) offThread = true;
                seen.push_back(i);
            });
        done = true;
    });
    while (!done) queue.Deliver();
    sdk.join();
    // The loop can see done just after a Deliver that missed the last pushes, so what is left is
    // delivered once the thread has ended.
    queue.Deliver();
    EXPECT_FALSE(offThread);
    ASSERT_EQ(seen.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(seen[i], i);
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(NotificationQueue, WhatAHandlerPushesWaitsForTheNextDelivery) {
    engine::ads::NotificationQueue queue;
    int runs = 0;
    // Held in a std::function so that the handler can push itself again; a Deliver that ran until
    // the queue was empty would never return here.
    std::function<void()> again = [&] {
        ++runs;
        queue.Push(again);
    };
    queue.Push(again);
    EXPECT_EQ(queue.Deliver(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.pending(), 1u);
    queue.Deliver();
    EXPECT_EQ(runs, 2);
}

}  // namespace
