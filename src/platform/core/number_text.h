#pragma once
#include <string>

namespace engine {

// The shortest text that reads back as the same number, written the way std::to_chars writes
// it without a format: fixed or scientific, whichever is shorter (fixed on a tie), so 10 is "10",
// 2.5 is "2.5" and 1e+20 stays "1e+20". Written out by hand because not every standard library
// the game is built with has the floating-point std::to_chars.
std::string ShortestText(double v);
// The same for a float: the shortest text that reads back as this float, so 0.1f is "0.1".
std::string ShortestText(float v);

}  // namespace engine
