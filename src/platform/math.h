#pragma once
// Small value types shared by the engine and the scripts.
#include <cmath>

namespace tb {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec2 xy() const { return {x, y}; }
};

inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

/// Clip rectangle in the sprite's own unit square: (0,0,1,1) draws all of it.
struct Rect {
    float x = 0, y = 0, w = 1, h = 1;
    friend bool operator==(Rect, Rect) = default;
};

constexpr float kPi = 3.14159265358979323846f;
inline float deg2rad(float d) { return d * kPi / 180.0f; }

/// cos and sin of an angle in radians. Most objects are not turned: at zero there is no call,
/// and the values are those the calls give (1, and the zero itself with its sign).
struct CosSin {
    float c, s;
};
inline CosSin cosSin(float r) { return r == 0 ? CosSin{1.f, r} : CosSin{std::cos(r), std::sin(r)}; }
inline float rad2deg(float r) { return r * 180.0f / kPi; }

}  // namespace tb
