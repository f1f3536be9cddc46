/*
 * Float vector arithmetic passed and returned by value. Most of it can run at compile time;
 * Length, and Normalized and Distance which build on it, go through std::sqrt and are not
 * constexpr.
 */
#pragma once
#include <cmath>

// A point or direction in world units (y upwards), or a 2D scale.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares both components exactly, with no tolerance, so results of rounded arithmetic may
    // differ.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    Vec2 Normalized() const {
        float len = Length();
        // A vector of length 1e-6 or less gives zero instead of a division by almost nothing; (3,
        // 4) has length 5 and gives (0.6, 0.8).
        return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // Component by component: (2, 3) and (4, 5) give (8, 15).
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
