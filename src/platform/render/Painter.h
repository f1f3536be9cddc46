#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/ScreenRect.h"
#include "platform/render/ScreenVertex.h"
#include "platform/render/SpriteDef.h"
#include "platform/render/TextBlock.h"
#include "platform/render/WorldView.h"

// Draws into the frame being made, in window pixels. The renderer hands one to each component it
// draws, so that components need no graphics library of their own.
class Painter {
public:
    virtual ~Painter() = default;
    // The main camera's view of the world for this frame.
    virtual const WorldView& View() const = 0;
    virtual void FillRect(const ScreenRect& rect, Color color) = 0;
    // Part of a sprite (src in the sprite's own pixels, y down) into dst, mirrored as asked, then
    // turned clockwise by angle degrees about centre (relative to dst's top left).
    virtual void DrawSprite(const SpriteDef& sprite, const ScreenRect& src, const ScreenRect& dst, Color color,
                            float angle = 0, Vec2 centre = {}, bool flipX = false, bool flipY = false) = 0;
    // Triangles, three vertices each.
    virtual void DrawTriangles(const std::vector<ScreenVertex>& vertices) = 0;
    // Text inside an area, wrapped at its width and centred in its height.
    virtual void DrawText(const TextBlock& text, const ScreenRect& area) = 0;

    // For a breakdown of the frame's pixels by what drew them: when one is kept, the name of what
    // the calls that follow draw for.
    virtual bool KeepsBreakdown() const { return false; }
    virtual void SetSource(const std::string&) {}
};
