#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"
#include "platform/core/Vec2.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFocus.h"

class UIElement;

// Presses buttons with the mouse and with every finger, each finger pressing and releasing its own
// button (the top-most raycast target under it wins, and a hit on a button's child counts for the
// button), draws the shown canvases over the world, and answers
// where the UI is. Works the same in headless runs, on the 1280x720 virtual screen. On a navigable
// canvas the keys move a focus too.
class UISystem : public EngineSystem {
public:
    // Once a frame, after the behaviours' Update: press, release and focus.
    void HandlePointer() override;
    // Each shown canvas, bottom first, through the renderer's painter.
    void DrawUI() override;
    void Dump(nlohmann::json& out) const override;

    // The button the mouse holds, or else one a finger holds, or null.
    UIButton* PressedButton() const;
    // The button under the pointer, or null.
    UIButton* HoveredButton() const { return hovered.Get(); }
    // The button the arrow keys have focused, or null.
    UIButton* FocusedButton() const { return focus.Focused(); }

    // True when a raycast target of a shown canvas lies under the pointer.
    static bool IsPointerOverUI();
    // The top-most raycast target at a point in window pixels, or null.
    static UIElement* ElementAt(Vec2 pixels);
    // The button a press at that point would press, or null.
    static UIButton* ButtonAt(Vec2 pixels);
    // The button a press on that element presses: its own, or its nearest parent's on the same
    // canvas; null for none or for one that cannot be pressed.
    static UIButton* ButtonOf(UIElement* hit);
    // The centre, in window pixels, of the shown UI element on the object at that path.
    static std::optional<Vec2> ElementCentre(const std::string& objectPath);

private:
    static constexpr int mouseSlot = -1;
    void HandleMouse();
    void HandleFingers();
    void PressWith(int slot, Vec2 at);
    void LetGo(int slot);
    bool HeldByAnother(int slot, const UIButton* button) const;

    // The button each finger holds, by finger id; the mouse holds its own.
    void FollowHover();

    // The button each finger holds, by finger id; the mouse holds its own.
    std::map<int, Handle<UIButton>> presses;
    Handle<UIButton> hovered;
    UIFocus focus;
};
