#pragma once
#include <cstdint>

namespace Scuffleton {

enum class Side : std::int32_t { Left = 0, Right = 1 };

// Which side something faces and at what angle (degrees). Plain data.
class SideData {
  public:
    Side side = Side::Left;
    float angle = 0;
};

}  // namespace Scuffleton
