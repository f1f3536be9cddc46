/*
 * Fills one static table of function pointers, from linked symbols or by looking each name up in
 * the shared library.
 */
#include "platform/audio/MixerLibrary.h"

#include "platform/core/Log.h"
#include "platform/device/SharedLibrary.h"

namespace {
const MixerLibrary* Open() {
    static MixerLibrary table;
#ifdef HARVOK_MEDIA_LINKED
#define HARVOK_MIXER_POINT(name) table.name = &Mix_##name;
    HARVOK_MIXER_FUNCTIONS(HARVOK_MIXER_POINT)
#else
    SharedLibrary library("libSDL2_mixer-2.0.so.0", "HARVOK_MIXER_LIBRARY");
#define HARVOK_MIXER_FIND(name) library.Find(table.name, "Mix_" #name);
    HARVOK_MIXER_FUNCTIONS(HARVOK_MIXER_FIND)
    if (!library.Error().empty()) {
        Log::Warning("sound is off: " + library.Error());
        return nullptr;
    }
#endif
    return &table;
}
}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    // The static runs Open once, even when threads race here, and keeps a null result, so failure
    // is not retried.
    static const MixerLibrary* const opened = Open();
    return opened;
}
