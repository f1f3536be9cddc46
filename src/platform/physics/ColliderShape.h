#pragma once
#include "platform/core/Vec2.h"

// A collider's outline in its object's local space, before the object's scale is applied.
struct ColliderShape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 offset;
    Vec2 size{1, 1};      // boxes
    float radius = 0.5f;  // circles
};
