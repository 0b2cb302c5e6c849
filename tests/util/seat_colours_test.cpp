#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "util/ui_kit.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), full severity, on linear RGB.
struct Vision {
    const char* name;
    Matrix m;
};
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

double Linear(double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIE L*a*b* of a linear RGB colour (D65).
std::array<double, 3> Lab(std::array<double, 3> rgb) {
    for (auto& c : rgb) c = std::clamp(c, 0.0, 1.0);
    auto [r, g, b] = rgb;
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

std::array<double, 3> Seen(engine::Color c, const Matrix& m) {
    double l[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2];
    return Lab(out);
}

}  // namespace

// Colour is never the only cue (the markers have shapes), but a group still tells the seats
// apart by colour first: no pair may fall together for the common colour-vision deficiencies.
TEST(SeatColours, EveryPairStaysApartForTheCommonColourVisionDeficiencies) {
    const auto& seats = Scuffleton::Kit::Palette::kSeat;
    for (const Vision& v : kVisions)
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b) {
                auto p = Seen(seats[a], v.m), q = Seen(seats[b], v.m);
                double d = std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
                EXPECT_GT(d, 25.0) << v.name << ": seats " << a + 1 << " and " << b + 1;
            }
}
