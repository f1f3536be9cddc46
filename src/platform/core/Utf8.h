#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Keeps text that reaches the log, the state dump or the screen valid UTF-8: stored keys, script
// lines and file bytes may be anything, and the JSON writer refuses what is not.
class Utf8 {
public:
    // The text with every byte that does not start a well-formed sequence replaced by U+FFFD.
    static std::string Valid(std::string_view text);
    // JSON text that never throws: invalid strings inside are written with U+FFFD.
    static std::string Dump(const nlohmann::json& value, int indent = -1);
};
