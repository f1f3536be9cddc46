/*
 * Makes a button's calls and draws its state. Press and Release set the held flag and then go
 * through Fire, which runs the data bindings before the code listeners. Draw picks one sprite and
 * colour from the held and hovered flags and adds the focus frame around the picture last.
 */
#include "platform/ui/UIButton.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Painter.h"
#include "platform/ui/UIImage.h"

void UIButton::Describe(Registry<UIButton>& r) {
    r.Field("normalColor", &UIButton::normalColor)
        .Field("pressedColor", &UIButton::pressedColor)
        .Field("normalSprite", &UIButton::normalSprite)
        .Field("pressedSprite", &UIButton::pressedSprite)
        .Field("hoverColor", &UIButton::hoverColor)
        .Field("hoverSprite", &UIButton::hoverSprite)
        .Field("interactable", &UIButton::interactable)
        .Field("focusColor", &UIButton::focusColor)
        .Field("onPress", &UIButton::onPress)
        .Field("onRelease", &UIButton::onRelease);
    // Registered by name, so a binding can press or release a button too.
    r.Method("Press", &UIButton::Press).Method("Release", &UIButton::Release);
    DescribeElement(r);
}
HARVOK_REGISTER(UIButton);

void UIButton::Press() {
    // Set before the calls, so that a call asking IsPressed sees the new state. Neither this
    // method nor Release tests interactable; UISystem and UIFocus do that before coming here.
    pressed = true;
    Fire(onPress, pressListeners);
}

void UIButton::Release() {
    pressed = false;
    Fire(onRelease, releaseListeners);
}

void UIButton::Fire(const std::vector<UIBinding>& bindings, const std::vector<std::function<void()>>& listeners) {
    // Copies: a call may change this button's lists.
    auto calls = bindings;
    auto code = listeners;
    // The loops below use only locals, so they need nothing from the button after this line.
    std::string who = "UIButton on " + Object().Path();
    for (const auto& binding : calls) binding.Fire(who);
    for (const auto& listener : code)
        if (listener) listener();
}

void UIButton::Draw(Painter& painter, const ScreenRect& rect, float scale) const {
    const Sprite* sprite = &normalSprite;
    Color color = normalColor;
    // Held wins over hovered. Without a sprite of its own a state keeps the normal one but still
    // takes its colour.
    if (pressed) {
        if (!pressedSprite.Empty()) sprite = &pressedSprite;
        color = pressedColor;
    } else if (hovered && interactable) {
        if (!hoverSprite.Empty()) sprite = &hoverSprite;
        color = hoverColor;
    }
    UIImage::DrawPicture(painter, *sprite, color, rect, 1);
    if (focused) DrawFocus(painter, rect, scale);
}

namespace {
// A frame of width t just outside rect.
void Outline(Painter& painter, const ScreenRect& r, float t, Color color) {
    // The top and bottom strips take the corners and the sides span only the height of r, so the
    // strips never overlap. An overlap would show as darker or brighter corners in a
    // half-transparent colour such as the glow.
    painter.FillRect({r.x - t, r.y - t, r.w + 2 * t, t}, color);
    painter.FillRect({r.x - t, r.y + r.h, r.w + 2 * t, t}, color);
    painter.FillRect({r.x - t, r.y, t, r.h}, color);
    painter.FillRect({r.x + r.w, r.y, t, r.h}, color);
}

ScreenRect Grown(const ScreenRect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }
}  // namespace

// A bright 4-px outline (in reference pixels) on a thin dark line, so that it shows on light and
// dark backgrounds alike, with a fainter glow outside it.
void UIButton::DrawFocus(Painter& painter, const ScreenRect& rect, float scale) const {
    // At scale 1 the line is 2 px and the outline and glow 4 px each, so the frame reaches 10 px
    // beyond rect. At scale 0.2 rounding would give 1 and 0, and the minimums hold them at 2 and
    // 1.
    float t = std::max(2.0f, std::round(4 * scale));
    float line = std::max(1.0f, std::round(2 * scale));
    Outline(painter, rect, line, {0.1f, 0.11f, 0.17f, focusColor.a});
    // Each ring starts where the one inside it ends, hence the growing by the widths already
    // drawn.
    Outline(painter, Grown(rect, line), t, focusColor);
    Color glow = focusColor;
    glow.a *= 0.35f;
    Outline(painter, Grown(rect, line + t), t, glow);
}
