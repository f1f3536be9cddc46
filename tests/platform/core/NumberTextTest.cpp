#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/NumberText.h"

namespace {
// The engine's reader must agree with the standard's wherever the standard has one: the same
// value, the same stopping place and the same error, for numbers, words and the edge cases the
// C reader treats otherwise (spaces, '+', hexadecimal, overflow).
TEST(NumberText, ReadsAsFromCharsDoes) {
    const char* cases[] = {"0",      "-0",     "1.5",    "-2.25e3", ".5",  "5.",        "1e",    "1e+",
                           "3.0abc", "abc",    "",       "-",       "+1",  " 1",        "0x1p3", "-0x10",
                           "1e400",  "-1e400", "1e-400", "1e-310",  "inf", "-infinity", "nan",   "12345678901234567890",
                           "0.1.2",  "1,5"};
    for (const char* text : cases) {
        std::string s = text;
        double expected = 42, got = 42;
        auto want = std::from_chars(s.data(), s.data() + s.size(), expected);
        auto have = NumberText::Read(s, got);
        SCOPED_TRACE("'" + s + "'");
        EXPECT_EQ(have.ptr - s.data(), want.ptr - s.data());
        EXPECT_EQ(have.ec == std::errc(), want.ec == std::errc());
        EXPECT_EQ(have.ec == std::errc::result_out_of_range, want.ec == std::errc::result_out_of_range);
        if (want.ec == std::errc() && !std::isnan(expected)) {
            EXPECT_EQ(got, expected);
        }
        if (want.ec != std::errc()) {
            EXPECT_EQ(got, 42) << "the value stays as it was on an error";
        }
    }
}
}  // namespace
