/*
 * Holds the number helpers that are not templates: reading fixed-length lists and writing floats
 * briefly without losing their value.
 */
#include "platform/core/FieldCodec.h"

#include <cstdio>
#include <cstdlib>

// Items before a bad one have already been written to out, so callers read into a local array
// first.
std::string ReadNumbers(const nlohmann::json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return "expected a list of " + std::to_string(n) + " numbers";
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return "expected a list of " + std::to_string(n) + " numbers";
        if (auto error = ReadNumber(j[i], out[i]); !error.empty()) return "item " + std::to_string(i) + ": " + error;
    }
    return {};
}

// For 0.1f nine digits give 0.100000001, but six give 0.1, which reads back as the same float and
// is used.
double JsonFloat(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    // The shortest of 6 to 9 significant digits that reads back as the same float.
    for (int digits = 6; digits < 9; ++digits) {
        char shorter[32];
        std::snprintf(shorter, sizeof shorter, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(shorter, nullptr) == v) return std::strtod(shorter, nullptr);
    }
    return std::strtod(text, nullptr);
}
