#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/render/TextBlock.h"
#include "platform/ui/UIElement.h"

// A line (or wrapped lines) of text in the game's font, centred in its rectangle's height and
// aligned across its width. fontSize is in reference pixels, so text scales with the window and
// is rasterised at the window's real resolution. An outline colour that is not transparent rings
// the letters, so that the text reads on any background; it fades with the text's own alpha.
class UIText : public UIElement {
public:
    std::string text;
    float fontSize = 32;
    Color color;
    TextAlignment alignment = TextAlignment::Center;
    Color outline{0, 0, 0, 0};

    UIText() { raycastTarget = false; }
    void Draw(Painter& painter, const ScreenRect& rect, float scale) const override;
    static void Describe(Registry<UIText>& r);
};
