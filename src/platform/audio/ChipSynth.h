#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The game's chiptune synthesiser: renders a sound described as data (tempo, voices with a
// waveform, an ADSR envelope and notes, patterns or a frequency sweep; see
// assets/audio/README.md) to 16-bit stereo PCM at 44100 Hz. The same data always renders the same
// samples, and the peak stays below full scale.
class ChipSynth {
public:
    static constexpr int sampleRate = 44100;
    // The loudest sample level, as a fraction of full scale: louder mixes are scaled down to it.
    static constexpr float peakLimit = 0.89f;
    // Longest sound rendered, in seconds.
    static constexpr float maxSeconds = 600;

    // Interleaved left/right samples. What is wrong in the data is logged (naming where) and
    // skipped; empty when nothing could be rendered.
    static std::vector<int16_t> Render(const nlohmann::json& data, const std::string& where);
};
