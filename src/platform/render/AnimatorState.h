#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// One state of an animation controller: a clip of sprite frames shown at a frame rate, whether the
// clip loops, and a playback speed multiplier of its own.
struct AnimatorState {
    std::string name;
    std::vector<std::string> frames;  // sprite names
    float fps = 12;
    bool loop = true;
    float speed = 1;

    // Seconds of one pass through the clip at speed 1 (0 for a state without frames).
    float Length() const { return frames.empty() ? 0 : static_cast<float>(frames.size()) / fps; }

    // The sprite shown at a time into the clip: looping clips wrap, one-shots hold their last frame.
    const std::string& FrameAt(double seconds) const {
        static const std::string none;
        if (frames.empty()) return none;
        // A little slack so that a time landing exactly on a frame boundary shows the new frame.
        auto index = static_cast<long long>(std::floor(seconds * fps + 1e-4));
        auto count = static_cast<long long>(frames.size());
        index = loop ? ((index % count) + count) % count : std::clamp(index, 0LL, count - 1);
        return frames[static_cast<size_t>(index)];
    }
};
