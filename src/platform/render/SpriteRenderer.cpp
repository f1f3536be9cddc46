#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Painter.h"

void SpriteRenderer::Describe(Registry<SpriteRenderer>& r) {
    r.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX);
    DescribeDrawable(r);
}
HARVOK_REGISTER(SpriteRenderer);

bool SpriteRenderer::Place(const SpriteDef& def, const WorldView& view, Placement& out) const {
    Vec2 scale = Object().LossyScale();
    out.mirrorX = flipX != (scale.x < 0);
    out.mirrorY = scale.y < 0;
    float w = def.WorldSize().x * std::fabs(scale.x) * view.PixelsPerUnit();
    float h = def.WorldSize().y * std::fabs(scale.y) * view.PixelsPerUnit();
    if (w <= 0 || h <= 0) return false;
    Vec2 anchor = view.WorldToScreen(Object().Position());
    out.pivot = {(out.mirrorX ? 1 - def.pivot.x : def.pivot.x) * w, (out.mirrorY ? def.pivot.y : 1 - def.pivot.y) * h};
    out.dst = {anchor.x - out.pivot.x, anchor.y - out.pivot.y, w, h};
    return true;
}

void SpriteRenderer::Draw(Painter& painter) const {
    const SpriteDef* def = sprite.Def();
    if (!def || color.a <= 0) return;
    const WorldView& view = painter.View();
    Placement at;
    if (!Place(*def, view, at)) return;
    const ScreenRect& dst = at.dst;
    // Skip what lies wholly outside the view, whichever way it is turned.
    float reach = std::hypot(std::max(at.pivot.x, dst.w - at.pivot.x), std::max(at.pivot.y, dst.h - at.pivot.y));
    Vec2 anchor{dst.x + at.pivot.x, dst.y + at.pivot.y};
    if (!view.Viewport().Overlaps({anchor.x - reach, anchor.y - reach, 2 * reach, 2 * reach})) return;
    ScreenRect src{0, 0, static_cast<float>(def->width), static_cast<float>(def->height)};
    painter.DrawSprite(*def, src, dst, color, -Object().Rotation(), at.pivot, at.mirrorX, at.mirrorY);
}

bool SpriteRenderer::Covers(const WorldView& view, const ScreenRect& area) const {
    const SpriteDef* def = sprite.Def();
    if (!def || !def->opaque || color.a < 1 || Object().Rotation() != 0) return false;
    Placement at;
    if (!Place(*def, view, at)) return false;
    // Only the pixels every way of rounding the edges paints count: a pixel short on each side.
    const ScreenRect& d = at.dst;
    return std::ceil(d.x) <= area.x && std::ceil(d.y) <= area.y && std::floor(d.x + d.w) - 1 >= area.x + area.w &&
           std::floor(d.y + d.h) - 1 >= area.y + area.h;
}
