#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine::ads {

// An SDK notification that any number of handlers subscribe to, as the SDKs' events do.
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Unsubscribe.
    int Subscribe(Handler h) {
        handlers_.emplace_back(next_, std::move(h));
        return next_++;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers_, [id](auto& p) { return p.first == id; });
    }
    AdEvent& operator+=(Handler h) {
        Subscribe(std::move(h));
        return *this;
    }
    int count() const { return static_cast<int>(handlers_.size()); }

    void Raise(Args... args) const {
        // A handler may subscribe or unsubscribe: run over a copy.
        auto run = handlers_;
        for (auto& [id, h] : run) h(args...);
    }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 1;
};

}  // namespace engine::ads
