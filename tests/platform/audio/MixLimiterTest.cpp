#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/audio/MixLimiter.h"

// The mix's last step: full level back from the headroom the channels mix at, and never a clip.
namespace {
// A stereo tone of `level` (of full scale, as the sounds would add up), mixed at the headroom.
std::vector<int16_t> Mixed(float level, int frames) {
    std::vector<int16_t> out;
    for (int i = 0; i < frames; ++i) {
        auto s = static_cast<int16_t>(std::lround(level * MixLimiter::headroom * 32767 * std::sin(i * 0.05)));
        out.push_back(s);
        out.push_back(static_cast<int16_t>(-s));
    }
    return out;
}
int Peak(const std::vector<int16_t>& v, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < v.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(v[i])));
    return peak;
}
}  // namespace

TEST(MixLimiterTest, QuietMixesComeBackAtFullLevelUntouched) {
    MixLimiter limiter;
    std::vector<int16_t> mix = Mixed(0.6f, 2000);
    std::vector<int16_t> in = mix;
    limiter.Process(mix.data(), mix.size());
    for (size_t i = 0; i < mix.size(); ++i) EXPECT_NEAR(mix[i], in[i] * 2, 1) << i;
}

TEST(MixLimiterTest, LoudSoundsTogetherNeverReachFullScaleAndTheGainComesBack) {
    MixLimiter limiter;
    std::vector<int16_t> loud = Mixed(1.9f, 4000);  // two sounds near full scale at once
    limiter.Process(loud.data(), loud.size());
    EXPECT_LE(Peak(loud), static_cast<int>(MixLimiter::ceiling * 32767) + 1);
    EXPECT_GT(Peak(loud), 30000) << "still loud";
    std::vector<int16_t> quiet = Mixed(0.5f, 44100 / 2);
    limiter.Process(quiet.data(), quiet.size());
    EXPECT_NEAR(limiter.Gain(), 1, 1e-3) << "recovered within half a second";
    EXPECT_NEAR(Peak(quiet, quiet.size() / 2), 0.5 * 32767, 200);
}
