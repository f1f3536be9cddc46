#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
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
    // What one sound may ask for: the notes kept, and the seconds of notes rendered (a note's
    // gate and release, summed over every voice), which bound the time and memory it takes.
    static constexpr size_t maxNotes = 20000;
    static constexpr double maxNoteSeconds = 2400;
    // Changes whenever the same data renders other samples, so that stored renderings are made anew.
    static constexpr int version = 2;

    // A sound read from its data and ready to render. Reading logs what is wrong in the data
    // (naming where) and skips it; rendering logs nothing, so it may run on any thread.
    class Score;
    // Null when nothing could be rendered.
    static std::shared_ptr<const Score> Read(const nlohmann::json& data, const std::string& where);
    static size_t FrameCount(const Score& score);
    // Interleaved left/right samples.
    static std::vector<int16_t> Render(const Score& score);
    // Gives up, with nothing, once stop is set (checked between notes): a closing game waits for no sound.
    static std::vector<int16_t> RenderUnless(const Score& score, const std::atomic<bool>& stop);
    static std::vector<int16_t> Render(const nlohmann::json& data, const std::string& where);

    // A sound made a note at a time, for a caller that shares its thread with other work (the
    // browser build's game loop). The same samples as Render; the score must outlive it.
    class Rendering {
    public:
        explicit Rendering(const Score& score);
        ~Rendering();
        Rendering(const Rendering&) = delete;
        Rendering& operator=(const Rendering&) = delete;
        // Renders one note, or mixes a finished voice; false once the samples are done.
        bool Step();
        std::vector<int16_t> Take();

    private:
        struct State;
        std::unique_ptr<State> state;
    };
};
