#pragma once
#include <map>
#include <string>

// Which file each scene index loads: the asset folder's scenes/scenes.json, and the scene files
// mapped while the game runs.
class SceneTable {
public:
    // Reads a JSON object of index to file; entries that are not are logged and skipped.
    bool Load(const std::string& path);
    void Map(int index, const std::string& file);
    // The file of that index, a relative one inside the asset folder; empty when none is mapped.
    std::string File(int index, const std::string& assetDir) const;

private:
    std::map<int, std::string> files;
};
