/*
 * Collects callbacks under a mutex and runs them in one batch later, with an atomic flag that
 * spares an empty delivery the lock.
 */
#include "platform/ads/notification_queue.h"

namespace engine::ads {

void NotificationQueue::Push(Notification n) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(n));
    waiting_.store(true, std::memory_order_release);
}

std::size_t NotificationQueue::Deliver() {
    if (!waiting_.load(std::memory_order_acquire)) return 0;
    std::vector<Notification> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Emptying queue_ and clearing the flag under one lock means a concurrent push either
        // joins this batch or sets the flag again.
        batch.swap(queue_);
        waiting_.store(false, std::memory_order_relaxed);
    }
    // Outside the lock: a handler may push.
    for (auto& n : batch)
        if (n) n();
    return batch.size();
}

std::size_t NotificationQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

}  // namespace engine::ads
