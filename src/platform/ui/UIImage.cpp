/*
 * Draws a sprite or a plain colour over the left part of a rectangle; Draw hands its fields to the
 * static DrawPicture, which needs no UIImage.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>

#include "platform/render/Painter.h"

void UIImage::Describe(Registry<UIImage>& r) {
    r.Field("color", &UIImage::color)
        .Field("sprite", &UIImage::sprite)
        .Field("fillAmount", &UIImage::fillAmount, {0, 1});
    DescribeElement(r);
}
HARVOK_REGISTER(UIImage);

void UIImage::Draw(Painter& painter, const ScreenRect& rect, float) const {
    DrawPicture(painter, sprite, color, rect, fillAmount);
}

void UIImage::DrawPicture(Painter& painter, const Sprite& sprite, Color color, const ScreenRect& rect, float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0 || color.a <= 0) return;
    ScreenRect dst = rect;
    dst.w *= fill;
    if (const SpriteDef* def = sprite.Def()) {
        // Source and target shrink by the same fraction, so the sprite is cropped, not squeezed:
        // at fill 0.25 a sprite 64 wide gives its left 16 to a quarter of rect.
        ScreenRect src{0, 0, static_cast<float>(def->width) * fill, static_cast<float>(def->height)};
        painter.DrawSprite(*def, src, dst, color);
    } else if (!sprite.Empty()) {
        return;  // an unknown sprite draws nothing
    } else {
        painter.FillRect(dst, color);
    }
}
