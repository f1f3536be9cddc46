/*
 * Keeps a table of 32 by 32 bits saying which object layers collide, plus a table of layer names,
 * and fills both from a JSON file. Loading starts from the state where everything collides, reads
 * the names first and then the ignore pairs, which may refer to those names. A bad entry is logged
 * and skipped while the rest of the file still counts.
 */
#include "platform/physics/PhysicsLayers.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsLayers::count; }

// A layer given by index or by name; -1 when it is neither.
int ReadLayer(const nlohmann::json& j, const PhysicsLayers& layers) {
    if (j.is_number()) {
        int layer = -1;
        // An empty result from ReadNumber means success; a number outside the range, such as 32,
        // also ends as -1.
        return ReadNumber(j, layer).empty() && ValidLayer(layer) ? layer : -1;
    }
    if (j.is_string()) return layers.LayerByName(j.get<std::string>());
    return -1;
}
}  // namespace

void PhysicsLayers::Reset() {
    collides.fill(0xFFFFFFFFu);
    names.fill({});
    // Layer 0 keeps a name, so LayerByName("Default") gives 0 until a file renames it.
    names[0] = "Default";
}

bool PhysicsLayers::Collides(int a, int b) const {
    // A layer out of range collides with everything.
    if (!ValidLayer(a) || !ValidLayer(b)) return true;
    return (collides[a] >> b) & 1u;
}

void PhysicsLayers::SetIgnore(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    if (ignore) {
        // Both halves change together because Collides reads only one: ignoring 8 and 9 clears bit
        // 9 of entry 8 and bit 8 of entry 9.
        collides[a] &= ~(1u << b);
        collides[b] &= ~(1u << a);
    } else {
        collides[a] |= 1u << b;
        collides[b] |= 1u << a;
    }
}

const std::string& PhysicsLayers::Name(int layer) const {
    static const std::string none;
    return ValidLayer(layer) ? names[layer] : none;
}

int PhysicsLayers::LayerByName(const std::string& name) const {
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < count; ++i)
        if (names[i] == name) return i;
    return -1;
}

bool PhysicsLayers::Load(const std::string& path) {
    Reset();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    std::ifstream in(path);
    auto data = nlohmann::json::parse(in, nullptr, false);
    if (!in.is_open() || data.is_discarded() || !data.is_object()) {
        Log::Warning(path + " is not a JSON object; every layer collides with every other");
        return false;
    }
    const auto& nameTable = data.value("names", nlohmann::json::object());
    const auto& ignoreList = data.value("ignore", nlohmann::json::array());
    if (!nameTable.is_object() || !ignoreList.is_array()) {
        Log::Warning(path + ": 'names' must be an object and 'ignore' a list; every layer collides with every other");
        return false;
    }
    for (const auto& [key, value] : nameTable.items()) {
        int layer = -1;
        try {
            layer = std::stoi(key);
        } catch (const std::exception&) {
        }
        // std::stoi accepts "08" and "8x" as 8; turning the number back into text refuses both,
        // since "8" differs from the key.
        if (!ValidLayer(layer) || std::to_string(layer) != key || !value.is_string()) {
            Log::Warning(path + ": layer name entry '" + key + "' is not a layer 0..31 with a name; skipped");
            continue;
        }
        names[layer] = value.get<std::string>();
    }
    for (const auto& pair : ignoreList) {
        int a = pair.is_array() && pair.size() == 2 ? ReadLayer(pair[0], *this) : -1;
        int b = pair.is_array() && pair.size() == 2 ? ReadLayer(pair[1], *this) : -1;
        if (a < 0 || b < 0) {
            Log::Warning(path + ": ignore entry " + Utf8::Dump(pair) + " is not a pair of layers; skipped");
            continue;
        }
        SetIgnore(a, b, true);
    }
    return true;
}
