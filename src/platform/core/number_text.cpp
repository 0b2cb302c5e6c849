#include "platform/core/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// `digits` (no leading zero) times 10^exponent, the shortest digits of `v`, as to_chars would
// lay it out.
std::string Layout(double v, bool negative, const std::string& digits, int exponent) {
    const int n = int(digits.size());
    std::string fixed;
    if (exponent >= n - 1) {
        // A whole number: every digit string of this length that reads back is as short, and
        // to_chars takes the closest, which is the number's exact value.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(v));
        fixed = whole;
    } else if (exponent >= 0) {
        fixed = digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
    } else {
        fixed = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    }
    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += e;
    const std::string& shorter = scientific.size() < fixed.size() ? scientific : fixed;
    return negative ? "-" + shorter : shorter;
}

// Tries 1, 2, ... significant digits until the text reads back as `v` under `readsBack`.
template <class ReadsBack>
std::string Shortest(double v, int maxDigits, ReadsBack readsBack) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    char buf[64];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
        if (digits == maxDigits || readsBack(buf)) break;
    }
    // buf is "[-]D[.DDD]e[+-]XX".
    std::string text(buf);
    bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return Layout(v, negative, digits, exponent);
}

}  // namespace

std::string ShortestText(double v) {
    return Shortest(v, 17, [v](const char* text) { return std::strtod(text, nullptr) == v; });
}

std::string ShortestText(float v) {
    return Shortest(double(v), 9, [v](const char* text) { return std::strtof(text, nullptr) == v; });
}

}  // namespace engine
