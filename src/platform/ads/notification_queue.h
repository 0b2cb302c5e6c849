#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine::ads {

// Notifications of the ad SDKs, handed to the game on its own thread. An SDK may push from any
// thread; the frame loop delivers what has arrived, in the order it arrived.
class NotificationQueue {
  public:
    using Notification = std::function<void()>;

    // Safe from any thread.
    void Push(Notification n);
    // Game thread: runs the notifications queued before this call. Those pushed while they run
    // wait for the next delivery, so a handler that raises another cannot loop within a frame.
    // Returns how many ran.
    std::size_t Deliver();
    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<Notification> queue_;
    // Set with the lock held whenever queue_ has items, so the every-frame delivery can look
    // without taking the lock.
    std::atomic<bool> waiting_{false};
};

}  // namespace engine::ads
