#pragma once
#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIBinding.h"
#include "platform/ui/UIElement.h"

// A button pressed with the pointer (or, when focused, with a key): shows its pressed colour (or
// sprite) while held and its hover colour (or sprite) while the pointer is over it, and makes its
// onPress calls on the way down and its onRelease calls on the way up. The focused button draws
// an outline around itself.
class UIButton : public UIElement {
public:
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.7f, 0.7f, 0.7f, 1};
    Sprite normalSprite;
    Sprite pressedSprite;  // the normal sprite when empty
    Color hoverColor{1, 1, 1, 1};
    Sprite hoverSprite;  // the normal sprite when empty
    bool interactable = true;
    Color focusColor{1, 1, 1, 1};  // the outline while focused
    std::vector<UIBinding> onPress;
    std::vector<UIBinding> onRelease;

    bool IsPressed() const { return pressed; }
    // Set by the UI system's keyboard focus.
    bool IsFocused() const { return focused; }
    void SetFocused(bool on) { focused = on; }
    // Set by the UI system while the pointer is over the button.
    bool IsHovered() const { return hovered; }
    void SetHovered(bool on) { hovered = on; }
    // Code listeners, called after the bindings.
    void AddPressListener(std::function<void()> listener) { pressListeners.push_back(std::move(listener)); }
    void AddReleaseListener(std::function<void()> listener) { releaseListeners.push_back(std::move(listener)); }

    // Called by the UI system (or a script): fire the bindings.
    void Press();
    void Release();
    // Lets go without the release calls (the button went away while held).
    void CancelPress() { pressed = false; }

    void OnDisable() override {
        CancelPress();
        hovered = false;
    }
    void Draw(Painter& painter, const ScreenRect& rect, float scale) const override;
    static void Describe(Registry<UIButton>& r);

private:
    void Fire(const std::vector<UIBinding>& bindings, const std::vector<std::function<void()>>& listeners);
    void DrawFocus(Painter& painter, const ScreenRect& rect, float scale) const;
    bool pressed = false;
    bool focused = false;
    bool hovered = false;
    std::vector<std::function<void()>> pressListeners;
    std::vector<std::function<void()>> releaseListeners;
};
