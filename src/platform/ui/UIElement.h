#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"
#include "platform/core/Vec2.h"
#include "platform/render/ScreenRect.h"

class Canvas;
class Painter;

// A rectangle on a canvas, laid out in the canvas's 1280x720 reference pixels (origin at the top
// left, y downwards): `anchor` picks a point of the parent element (or of the canvas) from 0 to 1,
// `offset` moves from there, and `pivot` says which point of this element sits there. The object's
// own transform plays no part.
class UIElement : public Behaviour {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{160, 48};
    Vec2 offset;
    bool raycastTarget = true;  // catches the pointer (and blocks what lies below)

    ScreenRect ReferenceRect() const;
    // In window pixels, for a letterboxed viewport or for the window as it is now.
    ScreenRect RectIn(const ScreenRect& viewport) const;
    ScreenRect WindowRect() const;
    // The nearest canvas at or above this object.
    Canvas* OwningCanvas() const;
    // Active, enabled, and on a shown canvas.
    bool IsShown() const;

    // Draws into rect (window pixels); scale is window pixels per reference pixel.
    virtual void Draw(Painter&, const ScreenRect&, float) const {}

protected:
    template <class T>
    static void DescribeElement(Registry<T>& r) {
        r.Field("anchor", &UIElement::anchor, {-1, 2})
            .Field("pivot", &UIElement::pivot, {-1, 2})
            .Field("size", &UIElement::size, {0, 10000})
            .Field("offset", &UIElement::offset, {-10000, 10000})
            .Field("raycastTarget", &UIElement::raycastTarget);
    }
};
