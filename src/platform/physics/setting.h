#pragma once
#include <cstdint>

namespace engine {

// Writes to any Setting on this thread (each engine runs on one thread): the physics step
// compares body and collider settings with what Box2D has only after one.
inline thread_local std::uint64_t physicsSettingWrites = 0;

// A body or collider setting: reads as a T, and every assignment is counted.
template <class T>
class Setting {
  public:
    Setting(const T& v = T{}) : value_(v) {}  // NOLINT: a setting stands for its value
    Setting(const Setting&) = default;
    Setting& operator=(const T& v) {
        value_ = v;
        ++physicsSettingWrites;
        return *this;
    }
    Setting& operator=(const Setting& o) { return *this = o.value_; }
    operator const T&() const { return value_; }  // NOLINT
    const T& get() const { return value_; }
    template <class U>
    Setting& operator+=(const U& d) { return *this = value_ + d; }
    template <class U>
    Setting& operator-=(const U& d) { return *this = value_ - d; }
    template <class U>
    Setting& operator*=(const U& d) { return *this = value_ * d; }
    template <class U>
    Setting& operator|=(const U& d) { return *this = static_cast<T>(value_ | d); }
    template <class U>
    Setting& operator&=(const U& d) { return *this = static_cast<T>(value_ & d); }

  private:
    T value_;
};

}  // namespace engine
