#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Reads sound files into the clips' format (16-bit stereo at 44100 Hz) without an audio device.
class AudioDecoder {
public:
    // Each returns false and says why in error when the file cannot be read.
    static bool DecodeWav(const std::string& path, std::vector<int16_t>& out, std::string& error);
    static bool DecodeOgg(const std::string& path, std::vector<int16_t>& out, std::string& error);
    // Converts raw samples of an SDL audio format (AUDIO_S16SYS, AUDIO_F32SYS, ...) to the clips' format.
    static bool ToClipFormat(const uint8_t* data, size_t bytes, uint16_t format, int channels, int rate,
                             std::vector<int16_t>& out, std::string& error);
    // Sample layout: an SDL audio format, channel count and rate.
    struct Layout {
        uint16_t format;
        int channels;
        int rate;
    };
    static bool Convert(const uint8_t* data, size_t bytes, Layout from, Layout to, std::vector<uint8_t>& out,
                        std::string& error);
};
