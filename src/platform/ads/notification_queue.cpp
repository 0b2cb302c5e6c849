#include "platform/ads/notification_queue.h"

namespace engine::ads {

void NotificationQueue::Push(Notification n) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(n));
}

std::size_t NotificationQueue::Deliver() {
    std::vector<Notification> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(queue_);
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
