#pragma once
#include "platform/core/Vec2.h"

// A rectangle in window pixels, origin at the top left, y downwards.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;

    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool Overlaps(const ScreenRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    Vec2 Centre() const { return {x + w / 2, y + h / 2}; }
    constexpr bool operator==(const ScreenRect&) const = default;
};
