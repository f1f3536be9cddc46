/*
 * Keeps the map from scene index to file, filled from JSON by Load and one entry at a time by Map,
 * the later entry for an index replacing the earlier, and turned into a path by File.
 */
#include "platform/core/SceneTable.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/AssetName.h"
#include "platform/core/Log.h"

bool SceneTable::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Warning("cannot open the scene table " + path);
        return false;
    }
    // With exceptions switched off, broken text comes back as a discarded value.
    auto table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded() || !table.is_object()) {
        Log::Warning("the scene table " + path + " is not a JSON object of index to file");
        return false;
    }
    for (const auto& [key, value] : table.items()) {
        if (!value.is_string()) {
            Log::Warning(path + ": scene " + key + " is not a scene name");
            continue;
        }
        if (std::string problem = AssetName::Problem(value.get<std::string>(), "scene"); !problem.empty()) {
            Log::Warning(path + ": scene " + key + ": " + problem);
            continue;
        }
        try {
            // stoi throws on a key like "menu" or one too large for an int, which costs only that
            // entry.
            files[std::stoi(key)] = "scenes/" + value.get<std::string>() + ".json";
        } catch (const std::exception&) {
            Log::Warning(path + ": '" + key + "' is not a scene index");
        }
    }
    return true;
}

void SceneTable::Map(int index, const std::string& file) { files[index] = file; }

std::string SceneTable::File(int index, const std::string& assetDir) const {
    auto it = files.find(index);
    if (it == files.end()) return {};
    const std::string& file = it->second;
    // With the asset folder "assets", "scenes/menu.json" becomes "assets/scenes/menu.json"; an
    // absolute path is returned unchanged.
    return file.starts_with('/') ? file : assetDir + "/" + file;
}
