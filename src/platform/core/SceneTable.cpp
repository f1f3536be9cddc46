/*
 * Keeps the map from scene index to file. Load and Map write to the same map, so for one index the
 * later call wins, and File turns an entry into a path.
 */
#include "platform/core/SceneTable.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

bool SceneTable::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Warning("cannot open the scene table " + path);
        return false;
    }
    auto table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded() || !table.is_object()) {
        Log::Warning("the scene table " + path + " is not a JSON object of index to file");
        return false;
    }
    for (const auto& [key, value] : table.items()) {
        if (!value.is_string()) {
            Log::Warning(path + ": scene " + key + " is not a file name");
            continue;
        }
        try {
            // stoi throws on a key that does not start with a number or does not fit an int;
            // catching it here loses that one entry.
            files[std::stoi(key)] = value.get<std::string>();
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
    // With "assets", "a.json" becomes "assets/a.json"; "/tmp/a.json" stays as it is.
    return file.starts_with('/') ? file : assetDir + "/" + file;
}
