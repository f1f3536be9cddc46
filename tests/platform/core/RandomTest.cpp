/*
 * Tests the static random generator: integer ranges by comparing the extremes of many draws with
 * the expected ends, float ranges by bounds and closeness to 0 and 1, and seeding by replaying a
 * sequence. The tests seed before they draw, because the generator keeps one state for the whole
 * program. With a fixed seed the draws repeat, so a result does not change from run to run.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace {
struct IntRangeCase {
    int a, b, lowest, highest;
};
}  // namespace

class IntRangeTest : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(IntRangeTest, DrawsCoverExactlyTheRange) {
    const auto& c = GetParam();
    Random::Seed(1234);
    int lo = INT32_MAX, hi = INT32_MIN;
    // At most 11 values are possible in these cases, so 5000 draws leave practically no chance of
    // missing an end.
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(c.a, c.b);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, c.lowest);
    EXPECT_EQ(hi, c.highest);
}

INSTANTIATE_TEST_SUITE_P(Bounds, IntRangeTest,
                         ::testing::Values(IntRangeCase{0, 11, 0, 10},  // [a, b)
                                           IntRangeCase{-3, 3, -3, 2},
                                           IntRangeCase{5, 2, 3, 5},  // reversed: b + 1 to a
                                           IntRangeCase{0, -4, -3, 0}, IntRangeCase{7, 7, 7, 7},  // empty range gives a
                                           IntRangeCase{0, 1, 0, 0}));

TEST(RandomTest, FloatDrawsIncludeBothEnds) {
    Random::Seed(99);
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = Random::Range(2.0f, 4.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 4.0f);
        // With even draws, about 20 of the 200000 should fall below 1e-4, and as many above 1 -
        // 1e-4.
        lo = std::min(lo, Random::Value());
        hi = std::max(hi, Random::Value());
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
    EXPECT_FLOAT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, ReseedingRepeatsTheSequenceAndSeedsDiffer) {
    Random::Seed(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(Random::NextBits());
    Random::Seed(42);
    for (uint32_t v : first) EXPECT_EQ(Random::NextBits(), v);
    Random::Seed(43);
    EXPECT_NE(Random::NextBits(), first[0]);
}
