// Renders a synthesiser sound (assets/audio/NAME.json) to a 16-bit stereo WAV file, for listening
// to and measuring sounds outside the game. Built and run by tools/preview_sounds.sh.
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/audio/ChipSynth.h"
#include "platform/core/Log.h"

namespace {
void Put32(FILE* f, uint32_t v) {
    unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    fwrite(b, 1, 4, f);
}

void Put16(FILE* f, uint16_t v) {
    unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
    fwrite(b, 1, 2, f);
}

bool WriteWav(const char* path, const std::vector<int16_t>& samples) {
    FILE* f = fopen(path, "wb");
    if (!f) return false;
    auto bytes = static_cast<uint32_t>(samples.size() * 2);
    fwrite("RIFF", 1, 4, f);
    Put32(f, 36 + bytes);
    fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);
    Put16(f, 2);
    Put32(f, ChipSynth::sampleRate);
    Put32(f, ChipSynth::sampleRate * 4);
    Put16(f, 4);
    Put16(f, 16);
    fwrite("data", 1, 4, f);
    Put32(f, bytes);
    for (int16_t s : samples) Put16(f, static_cast<uint16_t>(s));
    return fclose(f) == 0;
}
}  // namespace

// render_sound IN.json OUT.wav: exit 0 when clean, 3 when the synthesiser logged a warning.
int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s IN.json OUT.wav\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) {
        fprintf(stderr, "%s: not valid JSON\n", argv[1]);
        return 1;
    }
    size_t logged = Log::Entries().size();
    std::vector<int16_t> samples = ChipSynth::Render(data, argv[1]);
    if (samples.empty() || !WriteWav(argv[2], samples)) return 1;
    return Log::Entries().size() > logged ? 3 : 0;
}
