#pragma once
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/render/ScreenRect.h"

class UIButton;
class UIElement;

// The raycast targets of the shown canvases as they are at one moment, top-most first, with their
// rectangles in window pixels: many hit tests in a row (the focus testing each of its buttons)
// read the UI once instead of once a test. Kept only while nothing can change the UI.
class UIHitList {
public:
    static UIHitList Now();
    // The top-most raycast target at a point in window pixels, or null.
    UIElement* ElementAt(Vec2 pixels) const;
    // The button a press at that point would press, or null.
    UIButton* ButtonAt(Vec2 pixels) const;

private:
    struct Target {
        UIElement* element;
        ScreenRect rect;
    };
    std::vector<Target> targets;
};
