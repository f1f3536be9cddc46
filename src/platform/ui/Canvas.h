#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/render/ScreenRect.h"
#include "platform/ui/UIBinding.h"

class UIElement;
class UIButton;

// The root of a UI, drawn over the world while its object is active. Its elements are laid out
// in 1280x720 reference pixels, scaled to the letterboxed view of the window. A world-space
// canvas lays them out around the point of the view where its object stands (a bar floating
// over a character), so they follow the object and the main camera.
class Canvas : public Behaviour {
public:
    static constexpr float referenceWidth = 1280;
    static constexpr float referenceHeight = 720;

    int sortingOrder = 0;  // higher canvases are drawn over lower ones
    // The arrow keys and return move a focus among its buttons while it is the top-most such canvas.
    bool keyboardNavigation = false;
    bool worldSpace = false;
    // The button the keyboard focus starts on when this canvas comes to the top (its main button).
    Handle<UIButton> firstSelected;
    // The calls that Escape (the gamepad's B, the phone's back key) makes while it is on top.
    std::vector<UIBinding> onBack;
    // False for a passing notice over the game: it is left out of the frames drawn for a picture.
    bool inPictures = true;

    Canvas();
    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shown canvases, bottom first.
    static std::vector<Canvas*> Shown();
    // This canvas's active, enabled elements in drawing order (parents before children);
    // nested canvases keep their own.
    std::vector<UIElement*> Elements() const;

    // Window pixels per reference pixel, and a reference rectangle in window pixels.
    static float Scale(const ScreenRect& viewport) { return viewport.h / referenceHeight; }
    static ScreenRect ToWindow(const ScreenRect& reference, const ScreenRect& viewport);
    // Where its top elements are laid out, in reference pixels: the whole screen, or for a
    // world-space canvas the empty rectangle at its object's place in the view.
    ScreenRect Area() const;

    static void Describe(Registry<Canvas>& r);

private:
    uint64_t creationOrder;
    // Elements as last collected, and the objects' structure version they hold for.
    mutable std::vector<UIElement*> elements;
    mutable uint64_t elementsVersion = 0;
};
