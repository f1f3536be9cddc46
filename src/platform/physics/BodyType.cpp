/*
 * Turns body types into their names and names back into body types.
 */
#include "platform/physics/BodyType.h"

#include <algorithm>
#include <cctype>

const char* BodyTypeName(BodyType type) {
    switch (type) {
        case BodyType::Kinematic: return "Kinematic";
        case BodyType::Static: return "Static";
        default: return "Dynamic";
    }
}

// On false, out keeps the value it had.
bool ParseBodyType(const std::string& text, BodyType& out) {
    std::string lower = text;
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (lower == "dynamic")
        out = BodyType::Dynamic;
    else if (lower == "kinematic")
        out = BodyType::Kinematic;
    else if (lower == "static")
        out = BodyType::Static;
    else
        return false;
    return true;
}
