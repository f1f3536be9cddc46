#include "platform/ui/UIButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIImage.h"

void UIButton::Describe(Registry<UIButton>& r) {
    r.Field("normalColor", &UIButton::normalColor)
        .Field("pressedColor", &UIButton::pressedColor)
        .Field("normalSprite", &UIButton::normalSprite)
        .Field("pressedSprite", &UIButton::pressedSprite)
        .Field("interactable", &UIButton::interactable)
        .Field("onPress", &UIButton::onPress)
        .Field("onRelease", &UIButton::onRelease);
    r.Method("Press", &UIButton::Press).Method("Release", &UIButton::Release);
    DescribeElement(r);
}
HARVOK_REGISTER(UIButton);

void UIButton::Press() {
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
    std::string who = "UIButton on " + Object().Path();
    for (const auto& binding : calls) binding.Fire(who);
    for (const auto& listener : code)
        if (listener) listener();
}

void UIButton::Draw(Painter& painter, const ScreenRect& rect, float) const {
    const Sprite& sprite = pressed && !pressedSprite.Empty() ? pressedSprite : normalSprite;
    UIImage::DrawPicture(painter, sprite, pressed ? pressedColor : normalColor, rect, 1);
}
