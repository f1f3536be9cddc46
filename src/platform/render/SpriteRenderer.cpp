/*
 * Draw turns the object's world position, scale and rotation into a pixel rectangle and a pivot,
 * and passes them to the painter unless nothing would show.
 */
#include "platform/render/SpriteRenderer.h"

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

void SpriteRenderer::Draw(Painter& painter) const {
    const SpriteDef* def = sprite.Def();
    if (!def || color.a <= 0) return;
    const WorldView& view = painter.View();
    Vec2 scale = Object().LossyScale();
    // A flip and a negative x scale cancel each other out.
    bool mirrorX = flipX != (scale.x < 0);
    bool mirrorY = scale.y < 0;
    float w = def->WorldSize().x * std::fabs(scale.x) * view.PixelsPerUnit();
    float h = def->WorldSize().y * std::fabs(scale.y) * view.PixelsPerUnit();
    if (w <= 0 || h <= 0) return;
    Vec2 anchor = view.WorldToScreen(Object().Position());
    // The sprite's pivot counts from the bottom left, this one from the top left. Pivot (0.25, 0)
    // at 40 by 40 pixels becomes (10, 40), or (30, 40) mirrored in x.
    Vec2 pivot{(mirrorX ? 1 - def->pivot.x : def->pivot.x) * w, (mirrorY ? def->pivot.y : 1 - def->pivot.y) * h};
    ScreenRect dst{anchor.x - pivot.x, anchor.y - pivot.y, w, h};
    // Skip what lies wholly outside the view, whichever way it is turned.
    float reach = std::hypot(std::max(pivot.x, w - pivot.x), std::max(pivot.y, h - pivot.y));
    // The reach is the distance from the pivot to the farthest corner, so this square holds every
    // rotation.
    if (!view.Viewport().Overlaps({anchor.x - reach, anchor.y - reach, 2 * reach, 2 * reach})) return;
    ScreenRect src{0, 0, static_cast<float>(def->width), static_cast<float>(def->height)};
    painter.DrawSprite(*def, src, dst, color, -Object().Rotation(), pivot, mirrorX, mirrorY);
}
