#pragma once
#include "platform/core/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIElement.h"

// A coloured rectangle, or a sprite stretched over the rectangle, filled from the left up to
// fillAmount (0..1) of its width.
class UIImage : public UIElement {
public:
    Color color;
    Sprite sprite;
    float fillAmount = 1;

    void Draw(Painter& painter, const ScreenRect& rect, float scale) const override;
    // A sprite (or, without one, a plain colour) over the left `fill` part of rect.
    static void DrawPicture(Painter& painter, const Sprite& sprite, Color color, const ScreenRect& rect, float fill);
    static void Describe(Registry<UIImage>& r);
};
