/*
 * Brings sound data into the clip format, 16-bit stereo at 44100 Hz. The WAV and Ogg readers each
 * unpack a file to raw PCM and pass it through ToClipFormat, which relies on Convert for the
 * resampling and channel work. Convert also serves clips on their way to a device with another
 * format. Failures return false with the reason in error.
 */
#include "platform/audio/AudioDecoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioClip.h"

bool AudioDecoder::Convert(const uint8_t* data, size_t bytes, Layout from, Layout to, std::vector<uint8_t>& out,
                           std::string& error) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, from.format, static_cast<Uint8>(from.channels), from.rate, to.format,
                          static_cast<Uint8>(to.channels), to.rate) < 0) {
        error = std::string("unsupported sample format: ") + SDL_GetError();
        return false;
    }
    // Only whole frames are converted: 16-bit stereo takes 4 bytes a frame, so 10 bytes are cut to
    // 8.
    auto frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(from.format) / 8 * from.channels);
    bytes -= bytes % std::max<size_t>(frameBytes, 1);
    out.assign(data, data + bytes);
    if (!cvt.needed) return true;
    // SDL converts in place and may need more room on the way than the input takes: 8 bytes with a
    // len_mult of 4 need 32. The real length, len_cvt, is cut to afterwards.
    out.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    cvt.len = static_cast<int>(bytes);
    cvt.buf = out.data();
    if (SDL_ConvertAudio(&cvt) < 0) {
        error = std::string("cannot convert the samples: ") + SDL_GetError();
        return false;
    }
    out.resize(static_cast<size_t>(cvt.len_cvt));
    return true;
}

bool AudioDecoder::ToClipFormat(const uint8_t* data, size_t bytes, uint16_t format, int channels, int rate,
                                std::vector<int16_t>& out, std::string& error) {
    std::vector<uint8_t> converted;
    if (!Convert(data, bytes, {format, channels, rate}, {AUDIO_S16SYS, AudioClip::channelCount, AudioClip::sampleRate},
                 converted, error))
        return false;
    out.resize(converted.size() / sizeof(int16_t));
    // Copied bytewise into properly typed samples; the test avoids passing memcpy null pointers
    // from empty vectors.
    if (!out.empty()) std::memcpy(out.data(), converted.data(), out.size() * sizeof(int16_t));
    return true;
}

bool AudioDecoder::DecodeWav(const std::string& path, std::vector<int16_t>& out, std::string& error) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
        error = std::string("cannot read ") + path + ": " + SDL_GetError();
        return false;
    }
    bool ok = ToClipFormat(data, length, spec.format, spec.channels, spec.freq, out, error);
    // SDL allocated this buffer, and it is freed whether or not the conversion worked, since out
    // holds its own copy.
    SDL_FreeWAV(data);
    return ok;
}

bool AudioDecoder::DecodeOgg(const std::string& path, std::vector<int16_t>& out, std::string& error) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        error = "cannot read " + path + ": not an Ogg Vorbis file";
        return false;
    }
    vorbis_info* info = ov_info(&file, -1);
    // Copied out now, because info belongs to the file and is gone after ov_clear.
    int channels = info ? info->channels : 0;
    int rate = info ? static_cast<int>(info->rate) : 0;
    std::vector<uint8_t> pcm;
    char block[8192];
    int section = 0;
    long got = 0;
    for (;;) {
        // Asks for signed 2-byte samples in the machine's own byte order, which is what
        // AUDIO_S16SYS declares below.
        got = ov_read(&file, block, sizeof block, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (got == OV_HOLE) continue;  // a gap in the stream; decoding goes on after it
        if (got <= 0) break;
        pcm.insert(pcm.end(), block, block + got);
    }
    ov_clear(&file);
    // Zero from ov_read is the normal end. A negative value is an error, and whatever was decoded
    // before it is discarded.
    if (got < 0 || channels <= 0 || rate <= 0) {
        error = "cannot decode " + path;
        return false;
    }
    return ToClipFormat(pcm.data(), pcm.size(), AUDIO_S16SYS, channels, rate, out, error);
}
