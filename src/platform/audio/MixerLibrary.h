#pragma once
#include <SDL_mixer.h>

// The SDL2_mixer functions the game calls, each typed as the library declares it.
// clang-format off
#define HARVOK_MIXER_FUNCTIONS(F)                                                                          \
    F(OpenAudio) F(CloseAudio) F(QuerySpec) F(SetPostMix) F(AllocateChannels) F(QuickLoad_RAW) F(FreeChunk) \
    F(PlayChannel) F(HaltChannel) F(Pause) F(Resume) F(Volume) F(Playing)
// clang-format on

// SDL2_mixer, opened when sound starts (once the first frames are shown) instead of with the
// program, which spares the start-up the loading of its many decoders' libraries. In the web
// build it is linked in and the table points at its functions.
class MixerLibrary {
public:
#define HARVOK_MIXER_SLOT(name) decltype(&Mix_##name) name = nullptr;
    HARVOK_MIXER_FUNCTIONS(HARVOK_MIXER_SLOT)
#undef HARVOK_MIXER_SLOT

    // The library, opened on the first call; null when it cannot be opened, which is logged once
    // ("sound is off: ...").
    static const MixerLibrary* Get();
};
