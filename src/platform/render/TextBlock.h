#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/FieldCodec.h"

// How lines of text sit across their rectangle.
enum class TextAlignment { Left, Center, Right };

// A piece of text to draw: what, how big in window pixels, and who owns it (for the texture cache).
struct TextBlock {
    uint64_t owner = 0;
    std::string text;
    int pixelSize = 16;
    Color color;
    TextAlignment alignment = TextAlignment::Center;
    // A ring of this colour around the letters, outlineWidth pixels wide in the eight directions,
    // drawn into the text's own picture (which then carries its colours itself); none when 0.
    Color outline{0, 0, 0, 0};
    int outlineWidth = 0;
};

// An alignment in data: "left", "center" or "right".
template <>
struct FieldCodec<TextAlignment> {
    static constexpr bool isReference = false;
    static std::string Read(const nlohmann::json& j, TextAlignment& out, LoadContext&) {
        std::string name = j.is_string() ? j.get<std::string>() : std::string();
        if (name == "left")
            out = TextAlignment::Left;
        else if (name == "center" || name == "centre")
            out = TextAlignment::Center;
        else if (name == "right")
            out = TextAlignment::Right;
        else
            return "expected \"left\", \"center\" or \"right\"";
        return {};
    }
    static nlohmann::json Write(TextAlignment v) {
        return v == TextAlignment::Left ? "left" : v == TextAlignment::Right ? "right" : "center";
    }
    static void Copy(TextAlignment src, TextAlignment& dst, const CopyContext&) { dst = src; }
};
