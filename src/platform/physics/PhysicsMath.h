#pragma once
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "platform/core/Vec2.h"

// Conversions between the game's units (Vec2, degrees) and Box2D's (b2Vec2, radians); used
// inside the physics layer only, so that game code need not see Box2D.
struct PhysicsMath {
    static b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
    static Vec2 ToVec2(b2Vec2 v) { return {v.x, v.y}; }
    static float Radians(float degrees) { return degrees * (std::numbers::pi_v<float> / 180.0f); }
    static float Degrees(float radians) { return radians * (180.0f / std::numbers::pi_v<float>); }
    static bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
    static Vec2 Rotate(Vec2 v, float degrees) {
        float c = std::cos(Radians(degrees));
        float s = std::sin(Radians(degrees));
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
};
