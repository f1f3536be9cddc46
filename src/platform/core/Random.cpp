/*
 * Draws whole numbers and floats from one shared xorshift state. Draws advance it through
 * NextBits, so the same seed and the same sequence of calls repeat the same results.
 */
#include "platform/core/Random.h"

namespace {
struct State {
    uint32_t x, y, z, w;
};

// Spreads the seed over the four words so that neighbouring seeds start far apart.
constexpr State FromSeed(uint32_t seed) {
    State s{seed, 0, 0, 0};
    // The added 1 keeps seed 0 from giving four zero words, a state that xorshift can never leave;
    // here y becomes 1.
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

State generator = FromSeed(0);
}  // namespace

void Random::Seed(uint32_t seed) { generator = FromSeed(seed); }

uint32_t Random::NextBits() {
    State& s = generator;
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

int Random::Range(int a, int b) {
    // Equal bounds use up no draw, and would otherwise mean a remainder by zero.
    if (a == b) return a;
    if (a < b) {
        // Widened to 64 bits because b - a can overflow an int: the full int range has a span of
        // 4294967295.
        auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
        return static_cast<int>(a + static_cast<int64_t>(NextBits() % span));
    }
    // Counts down from a: Range(5, 2) has span 3 and gives 5, 4 or 3.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(a) - b);
    return static_cast<int>(a - static_cast<int64_t>(NextBits() % span));
}

float Random::Value() { return static_cast<float>(NextBits() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float a, float b) { return a + (b - a) * Value(); }
