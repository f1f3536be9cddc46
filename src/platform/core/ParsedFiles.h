#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Scene and template files read and parsed ahead, on another thread, while the window opens; the
// loader takes each one once instead of reading it itself. Only files that parse are kept, so a
// broken file is still read, and warned about, by the loader where it always was.
class ParsedFiles {
public:
    // Reads the scene file and every template it names, and theirs, from assetDir/templates.
    // Thread-safe; meant for one other thread while the game's own waits.
    static void PrepareScene(const std::string& sceneFile, const std::string& assetDir);
    // The parsed file, taken out of the store; nothing when it was not prepared.
    static std::optional<nlohmann::json> Take(const std::string& path);
    // Forgets what no load took.
    static void Clear();

private:
    // Parses one file into the store and adds the texts in it that may name templates.
    static void Prepare(const std::string& path, std::vector<std::string>& templates);

    static std::mutex mutex;
    static std::map<std::string, nlohmann::json> files;
};
