#pragma once
#include <cstdint>

// The one shared pseudo-random generator of the game (xorshift128), re-seedable at any time.
class Random {
public:
    static void Seed(uint32_t seed);
    // Integer in [a, b); with the bounds reversed (a > b) in [b + 1, a]; a when a == b.
    static int Range(int a, int b);
    // Float in [a, b], both ends included.
    static float Range(float a, float b);
    // Float in [0, 1], both ends included.
    static float Value();
    static uint32_t NextBits();
};
