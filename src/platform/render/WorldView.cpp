/*
 * Fits a 16:9 viewport into a window and converts points between world units and pixels, flipping
 * y because it grows upwards in the world and downwards on screen.
 */
#include "platform/render/WorldView.h"

#include <algorithm>
#include <cmath>

ScreenRect WorldView::Letterbox(int width, int height) {
    float w = static_cast<float>(std::max(width, 1));
    float h = static_cast<float>(std::max(height, 1));
    float vw = w, vh = h;
    // A 1920x1200 window has ratio 1.6, so the height shrinks to 1080 and y starts at 60.
    if (w / h > aspect)
        vw = std::round(h * aspect);
    else
        vh = std::round(w / aspect);
    return {std::floor((w - vw) / 2), std::floor((h - vh) / 2), vw, vh};
}

WorldView::WorldView(Vec2 centre_, float halfHeight, const ScreenRect& viewport_)
    : centre(centre_), viewport(viewport_) {
    // The lower bound prevents division by zero.
    pixelsPerUnit = viewport.h / (2 * std::max(halfHeight, 1e-4f));
}

Vec2 WorldView::WorldToScreen(Vec2 world) const {
    Vec2 mid = viewport.Centre();
    return {mid.x + (world.x - centre.x) * pixelsPerUnit, mid.y - (world.y - centre.y) * pixelsPerUnit};
}

Vec2 WorldView::ScreenToWorld(Vec2 pixels) const {
    Vec2 mid = viewport.Centre();
    return {centre.x + (pixels.x - mid.x) / pixelsPerUnit, centre.y - (pixels.y - mid.y) / pixelsPerUnit};
}
