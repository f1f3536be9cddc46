/*
 * Fills a table of SDL2_image function pointers, linked or looked up by name, and prepares PNG
 * support once they are there.
 */
#include "platform/render/ImageLibrary.h"

#include "platform/core/Log.h"
#include "platform/device/SharedLibrary.h"

namespace {
const ImageLibrary* Open() {
    static ImageLibrary table;
#ifdef HARVOK_MEDIA_LINKED
#define HARVOK_IMAGE_POINT(name) table.name = &IMG_##name;
    HARVOK_IMAGE_FUNCTIONS(HARVOK_IMAGE_POINT)
#else
    SharedLibrary library("libSDL2_image-2.0.so.0", "HARVOK_IMAGE_LIBRARY");
#define HARVOK_IMAGE_FIND(name) library.Find(table.name, "IMG_" #name);
    HARVOK_IMAGE_FUNCTIONS(HARVOK_IMAGE_FIND)
    if (!library.Error().empty()) {
        Log::Warning("pictures cannot be saved or read: " + library.Error());
        return nullptr;
    }
#endif
    // Init returns the formats that are ready as bits, so the PNG bit is tested. Without it there
    // is only a warning, and the table is still handed out.
    if ((table.Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Log::Warning(std::string("PNG support is missing: ") + SDL_GetError());
    return &table;
}
}  // namespace

const ImageLibrary* ImageLibrary::Get() {
    static const ImageLibrary* const opened = Open();
    return opened;
}
