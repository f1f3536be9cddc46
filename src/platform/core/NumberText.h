#pragma once
#include <charconv>
#include <string_view>

// Reads a decimal number the way std::from_chars does (no leading space or '+', the longest
// prefix that reads as a number, out of range for a value a double cannot hold), on every
// standard library: some have no from_chars for floating-point numbers.
class NumberText {
public:
    static std::from_chars_result Read(std::string_view text, double& value);
};
