/*
 * Holds geometry and colour as small structs of floats that are copied and combined by value. A
 * Vec2 turns into a Vec3 implicitly and XY() drops z again, so 2D offsets mix freely with 3D
 * positions. Where equality is defined it is exact, with no tolerance for rounding.
 */
#pragma once
// Small value types shared by every layer: points, sizes, rectangles and colours.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Velto::Platform {

struct Vec2 {
    float x { 0 };
    float y { 0 };

    constexpr Vec2 operator+(Vec2 o) const { return { x + o.x, y + o.y }; }
    constexpr Vec2 operator-(Vec2 o) const { return { x - o.x, y - o.y }; }
    constexpr Vec2 operator*(float s) const { return { x * s, y * s }; }
    constexpr Vec2& operator+=(Vec2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x { 0 };
    float y { 0 };
    float z { 0 };

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vec2 fits wherever a Vec3 is expected, with z at 0. Adding a Vec2 to a
    // position therefore keeps its depth, but assigning one resets the depth to 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y) {}
    constexpr Vec3 operator+(Vec3 o) const { return { x + o.x, y + o.y, z + o.z }; }
    constexpr Vec3 operator-(Vec3 o) const { return { x - o.x, y - o.y, z - o.z }; }
    constexpr Vec3 operator*(float s) const { return { x * s, y * s, z * s }; }
    constexpr Vec3& operator+=(Vec3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return { x, y }; }
    // Component-wise product, for combining scales.
    constexpr Vec3 Scaled(Vec3 o) const { return { x * o.x, y * o.y, z * o.z }; }
};

struct Rect {
    float x { 0 };
    float y { 0 };
    float width { 0 };
    float height { 0 };

    // All four edges count as inside: a 10 by 10 rectangle at the origin contains (10, 10), and
    // two rectangles that share an edge both contain the points on it.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

struct Color {
    float r { 1 };
    float g { 1 };
    float b { 1 };
    float a { 1 };

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return { 1, 1, 1, 1 }; }
    static constexpr Color Black() { return { 0, 0, 0, 1 }; }
    static constexpr Color Clear() { return { 0, 0, 0, 0 }; }
    // Reads 0xRRGGBB and ignores the top eight bits, since alpha comes separately: 0xFF8000 gives
    // r 1, g 128/255 (about 0.502) and b 0.
    static constexpr Color FromRgb(std::uint32_t rgb, float alpha = 1)
    {
        return { ((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha };
    }
};

// Does not limit t, so values outside 0..1 extrapolate: Lerp(0, 10, 1.5) is 15.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

} // namespace Velto::Platform
