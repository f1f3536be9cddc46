#pragma once
#include <SDL_ttf.h>

// The SDL2_ttf functions the game calls, each typed as the library declares it.
// clang-format off
#define HARVOK_FONT_FUNCTIONS(F)                                                                    \
    F(Init) F(WasInit) F(Quit) F(OpenFont) F(CloseFont) F(SetFontWrappedAlign) F(RenderUTF8_Blended_Wrapped)
// clang-format on

// SDL2_ttf, opened when the first text is drawn (the frame after the first one shown) instead of
// with the program, which spares the start-up the loading of the font engines' libraries. In the
// web build it is linked in and the table points at its functions.
class FontLibrary {
public:
#define HARVOK_FONT_SLOT(name) decltype(&TTF_##name) name = nullptr;
    HARVOK_FONT_FUNCTIONS(HARVOK_FONT_SLOT)
#undef HARVOK_FONT_SLOT

    // The library, opened on the first call; null when it cannot be opened, which is
    // logged once ("text is not drawn: ...").
    static const FontLibrary* Get();
    // The library if an earlier call opened it, else null: for shutting down what was started.
    static const FontLibrary* IfOpened();

private:
    static inline bool tried = false;
};
