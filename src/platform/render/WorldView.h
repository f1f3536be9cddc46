#pragma once
#include "platform/core/Vec2.h"
#include "platform/render/ScreenRect.h"

// How the world maps into window pixels: a camera's centre and half-height shown inside the
// letterboxed 16:9 viewport of the window.
class WorldView {
public:
    static constexpr float aspect = 16.0f / 9.0f;
    static constexpr float defaultHalfHeight = 2.4f;

    // The largest 16:9 area centred in a window of that size, in whole pixels.
    static ScreenRect Letterbox(int width, int height);

    WorldView() = default;
    WorldView(Vec2 centre, float halfHeight, const ScreenRect& viewport);

    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 pixels) const;
    // Window pixels per world unit.
    float PixelsPerUnit() const { return pixelsPerUnit; }
    const ScreenRect& Viewport() const { return viewport; }
    Vec2 Centre() const { return centre; }

private:
    Vec2 centre;
    ScreenRect viewport{0, 0, 1280, 720};
    float pixelsPerUnit = 720 / (2 * defaultHalfHeight);
};
