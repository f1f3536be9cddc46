#pragma once
#include <string>

#include "platform/core/FieldCodec.h"

// How a rigid body moves: by the simulation, by the game setting its velocity or position, or not at all.
enum class BodyType { Dynamic, Kinematic, Static };

const char* BodyTypeName(BodyType type);
// Reads "Dynamic", "Kinematic" or "Static" (any letter case); false for anything else.
bool ParseBodyType(const std::string& text, BodyType& out);

// Body types appear in data by name ("Kinematic"); the index 0..2 is accepted too.
template <>
struct FieldCodec<BodyType> {
    static constexpr bool isReference = false;
    static std::string Read(const nlohmann::json& j, BodyType& out, LoadContext&) {
        if (j.is_string()) {
            if (ParseBodyType(j.get<std::string>(), out)) return {};
            return "unknown body type '" + j.get<std::string>() + "' (expected Dynamic, Kinematic or Static)";
        }
        if (int number = -1; ReadNumber(j, number).empty() && number >= 0 && number <= 2) {
            out = static_cast<BodyType>(number);
            return {};
        }
        return "expected Dynamic, Kinematic or Static";
    }
    static nlohmann::json Write(BodyType v) { return BodyTypeName(v); }
    static void Copy(BodyType src, BodyType& dst, const CopyContext&) { dst = src; }
};
