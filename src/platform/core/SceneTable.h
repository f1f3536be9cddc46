#pragma once
#include <map>
#include <string>

// Which file each scene index loads: the asset folder's scenes/scenes.json, which names a scene of
// its folder for each index ("1": "menu" is scenes/menu.json), and the scene files mapped while
// the game runs.
class SceneTable {
public:
    // Reads a JSON object of index to scene name; entries that are not, and names that are paths,
    // are logged and skipped.
    bool Load(const std::string& path);
    void Map(int index, const std::string& file);
    // The file of that index, a relative one inside the asset folder; empty when none is mapped.
    std::string File(int index, const std::string& assetDir) const;

private:
    std::map<int, std::string> files;
};
