/*
 * Fills a table of SDL2_ttf function pointers, linked or looked up by name, and hands out the same
 * table or the same null from then on.
 */
#include "platform/render/FontLibrary.h"

#include "platform/core/Log.h"
#include "platform/device/SharedLibrary.h"

namespace {
const FontLibrary* Open() {
    static FontLibrary table;
#ifdef HARVOK_MEDIA_LINKED
#define HARVOK_FONT_POINT(name) table.name = &TTF_##name;
    HARVOK_FONT_FUNCTIONS(HARVOK_FONT_POINT)
#else
    SharedLibrary library("libSDL2_ttf-2.0.so.0", "HARVOK_FONT_LIBRARY");
#define HARVOK_FONT_FIND(name) library.Find(table.name, "TTF_" #name);
    HARVOK_FONT_FUNCTIONS(HARVOK_FONT_FIND)
    if (!library.Error().empty()) {
        Log::Warning("text is not drawn: " + library.Error());
        return nullptr;
    }
#endif
    return &table;
}
}  // namespace

const FontLibrary* FontLibrary::Get() {
    // The static keeps a failure too, so Open is not tried again.
    static const FontLibrary* const opened = Open();
    tried = true;
    return opened;
}

// Never causes the first opening itself.
const FontLibrary* FontLibrary::IfOpened() { return tried ? Get() : nullptr; }
