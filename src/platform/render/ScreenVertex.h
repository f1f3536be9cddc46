#pragma once
#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

// A corner of a coloured triangle, in window pixels.
struct ScreenVertex {
    Vec2 position;
    Color color;
};
