/*
 * Doubles the mix back to full level under a gain that drops within one frame and recovers
 * linearly. The gain outlives each call, so a release carries on into the next buffer.
 */
#include "platform/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

MixLimiter::MixLimiter(int sampleRate, int channelCount)
    : releasePerFrame(1.0f / (releaseSeconds * static_cast<float>(std::max(1, sampleRate)))),
      channels(std::max(1, channelCount)) {}

void MixLimiter::Process(int16_t* samples, size_t count) {
    constexpr float full = 32767.0f;
    const float makeUp = 1.0f / headroom;
    for (size_t frame = 0; frame + static_cast<size_t>(channels) <= count; frame += static_cast<size_t>(channels)) {
        // One gain for all channels of a frame, so that the stereo picture stays put.
        float loudest = 0;
        for (int c = 0; c < channels; ++c)
            loudest = std::max(loudest, std::fabs(static_cast<float>(samples[frame + c])) * makeUp / full);
        // A sample of 32767 gives loudest 2 and wanted 0.47, and comes out near 30801.
        float wanted = loudest > ceiling ? ceiling / loudest : 1.0f;
        // The rise, 1/3528 a frame at 44100 Hz, stops at wanted, so recovery cannot overshoot the
        // ceiling.
        gain = wanted < gain ? wanted : std::min(wanted, gain + releasePerFrame);
        for (int c = 0; c < channels; ++c) {
            float out = static_cast<float>(samples[frame + c]) * makeUp * gain;
            samples[frame + c] = static_cast<int16_t>(std::lround(std::clamp(out, -full, full)));
        }
    }
}
