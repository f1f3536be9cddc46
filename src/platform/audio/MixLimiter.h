#pragma once
#include <cstddef>
#include <cstdint>

// The last step of the mix. The channels are mixed at half their level, so that several loud
// sounds at once add up without clipping; this brings the mix back to full level and, where the
// sum would pass full scale, turns the gain down at once and lets it come back over a short
// release, so that nothing ever clips.
class MixLimiter {
public:
    static constexpr float headroom = 0.5f;  // the level the channels are mixed at
    static constexpr float ceiling = 0.94f;  // of full scale: the loudest a sample comes out
    static constexpr float releaseSeconds = 0.08f;

    explicit MixLimiter(int sampleRate = 44100, int channels = 2);

    // Interleaved 16-bit samples, mixed at `headroom`, in place.
    void Process(int16_t* samples, size_t count);
    float Gain() const { return gain; }

private:
    float gain = 1;
    float releasePerFrame;
    int channels;
};
