#pragma once
#include <SDL_image.h>

// The SDL2_image functions the game calls, each typed as the library declares it.
// clang-format off
#define HARVOK_IMAGE_FUNCTIONS(F) F(Init) F(Load) F(SavePNG_RW)
// clang-format on

// SDL2_image, opened when the first picture is saved or read (the share picture, screenshots)
// instead of with the program, which spares the start-up the loading of its formats' libraries.
// In the web build it is linked in and the table points at its functions.
class ImageLibrary {
public:
#define HARVOK_IMAGE_SLOT(name) decltype(&IMG_##name) name = nullptr;
    HARVOK_IMAGE_FUNCTIONS(HARVOK_IMAGE_SLOT)
#undef HARVOK_IMAGE_SLOT

    // The library, opened on the first call; null when it cannot be opened, which is logged once
    // ("pictures cannot be saved or read: ...").
    static const ImageLibrary* Get();
};
