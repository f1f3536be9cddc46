#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The first scene's files (the scene, its templates, sounds and animation controllers) read and
// parsed ahead, on another thread, while the window opens; their readers take each one once
// instead of reading it themselves. Only files that parse are kept, so a
// broken file is still read, and warned about, by the loader where it always was.
class ParsedFiles {
public:
    // Reads the scene file and every template, sound and animation controller it names, and those
    // the templates name, from assetDir's templates, audio and animations folders.
    // Thread-safe; meant for one other thread while the game's own waits.
    static void PrepareScene(const std::string& sceneFile, const std::string& assetDir);
    // The parsed file, taken out of the store; nothing when it was not prepared.
    static std::optional<nlohmann::json> Take(const std::string& path);
    // Forgets what no load took.
    static void Clear();

private:
    // Parses one file into the store and, with names, adds the texts in it that may name files.
    static void Prepare(const std::string& path, std::vector<std::string>* names);

    static std::mutex mutex;
    static std::map<std::string, nlohmann::json> files;
};
