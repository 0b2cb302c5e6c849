/*
 * Plain value types for 2D and 3D vectors and 8-bit colours, plus scalar helpers. Operators return
 * new values, apart from the compound assignments on Vec2, which change it in place. Nothing here
 * keeps shared state, so calls can come in any order. Equality is an exact comparison of the
 * members, with no tolerance for rounding.
 */
#pragma once
#include <cmath>

namespace engine {

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 1.0f / kRad2Deg;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so compare it with a squared distance.
    float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // A length of 1e-5 or less gives the zero vector instead of a division by almost nothing,
        // so callers can't count on a unit result.
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // Moves `from` towards `to` by at most `maxStep`, never past it.
    static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
        Vec2 d = to - from;
        float l = d.Length();
        // Returning `to` itself makes arrival exact, and the zero test avoids 0/0 when maxStep is
        // negative. From (0,0) to (3,4) with maxStep 2, l is 5 and the result is (1.2, 1.6).
        if (l <= maxStep || l == 0.0f) return to;
        return from + d / l * maxStep;
    }
    // Positive degrees turn counter-clockwise where y points up: (1,0) by 90 gives about (0,1).
    static Vec2 Rotate(Vec2 v, float deg) {
        float r = deg * kDeg2Rad;
        // Most objects are not turned: cos 0 is 1 and sin(±0) is ±0, so this is exactly the
        // formula below without its cost.
        if (r == 0.0f) return {v.x * 1.0f - v.y * r, v.x * r + v.y * 1.0f};
        float c = std::cos(r), s = std::sin(r);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 converts by itself wherever a Vec3 is expected, with z 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
};

struct Color {
    unsigned char r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(unsigned char na) const { return {r, g, b, na}; }
};

// t is not clamped: Lerp(10, 20, 1.5f) gives 25.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// NaN fails both comparisons and comes back unchanged.
inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace engine
