/*
 * Refuses a name by searching it for forbidden text, so "a..b" fails too.
 */
#include "platform/core/AssetName.h"

std::string AssetName::Problem(const std::string& name, const std::string& kind) {
    // The explicit length keeps the NUL in the set.
    bool path =
        name.find_first_of(std::string("/\\\0", 3)) != std::string::npos || name.find("..") != std::string::npos;
    if (!path) return {};
    return "the " + kind + " name '" + name + "' is refused: it is a name, not a path (no '/', '\\' or '..')";
}
