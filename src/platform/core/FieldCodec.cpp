/*
 * Holds the untemplated number helpers of the field codecs: reading fixed-length lists, shortening
 * floats for JSON and checking ranges.
 */
#include "platform/core/FieldCodec.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

std::string ReadNumbers(const nlohmann::json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return "expected a list of " + std::to_string(n) + " numbers";
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return "expected a list of " + std::to_string(n) + " numbers";
        // Items before a faulty one have already been written to out, so callers read into a local
        // array.
        if (auto error = ReadNumber(j[i], out[i]); !error.empty()) return "item " + std::to_string(i) + ": " + error;
    }
    return {};
}

double JsonFloat(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    // The shortest of 6 to 9 significant digits that reads back as the same float.
    for (int digits = 6; digits < 9; ++digits) {
        char shorter[32];
        std::snprintf(shorter, sizeof shorter, "%.*g", digits, static_cast<double>(v));
        // For 16777216, six and seven digits give 16777200 and 16777220, which are other floats;
        // eight digits match.
        if (std::strtof(shorter, nullptr) == v) return std::strtod(shorter, nullptr);
    }
    return std::strtod(text, nullptr);
}

std::string NumberOutOfRange(const nlohmann::json& j, NumberRange range) {
    if (j.is_array()) {
        // Positions nest: with a range of 0 to 5, [1, [2, 9]] reports "item 1: item 1: the number
        // 9 is out of range (from 0 to 5)".
        for (size_t i = 0; i < j.size(); ++i)
            if (auto error = NumberOutOfRange(j[i], range); !error.empty())
                return "item " + std::to_string(i) + ": " + error;
        return {};
    }
    if (!j.is_number()) return {};
    double v = j.get<double>();
    // Both ends belong to the range.
    if (v >= range.low && v <= range.high) return {};
    std::ostringstream text;
    text.precision(15);
    text << "the number " << j.dump() << " is out of range (from " << range.low << " to " << range.high << ")";
    return text.str();
}
