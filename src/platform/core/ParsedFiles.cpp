/*
 * Follows names from a scene file through the templates it mentions and keeps each parsed file in
 * a map under its path. PrepareScene fills the map through Prepare, and Take moves entries out.
 * The mutex guards only the map, so reading and parsing do not hold up a Take on another thread.
 */
#include "platform/core/ParsedFiles.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

std::mutex ParsedFiles::mutex;
std::map<std::string, nlohmann::json> ParsedFiles::files;

namespace {
// Every text of the data, at any depth, that could name a file: instances and fields alike.
void CollectNames(const nlohmann::json& data, std::vector<std::string>& names) {
    if (data.is_string()) {
        names.push_back(data.get<std::string>());
    } else if (data.is_structured()) {
        // Iterating a JSON object gives its values, so keys are not collected as names.
        for (const auto& item : data) CollectNames(item, names);
    }
}

// The names of the JSON files in folder, without their extension.
std::set<std::string> JsonNames(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty set instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
    return names;
}
}  // namespace

void ParsedFiles::Prepare(const std::string& path, std::vector<std::string>* names) {
    std::ifstream in(path);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json data = nlohmann::json::parse(text.str(), nullptr, false);
    // Text that fails to parse comes back as a discarded value, which is not an object either, so
    // this one test drops both cases.
    if (!data.is_object()) return;
    if (names) CollectNames(data, *names);
    std::lock_guard lock(mutex);
    files[path] = std::move(data);
}

void ParsedFiles::PrepareScene(const std::string& sceneFile, const std::string& assetDir) {
    // Templates name further templates, sounds and animation controllers; these two name nothing.
    const std::string templates = assetDir + "/templates", sounds = assetDir + "/audio",
                      controllers = assetDir + "/animations";
    const std::set<std::string> knownTemplates = JsonNames(templates), knownSounds = JsonNames(sounds),
                                knownControllers = JsonNames(controllers);
    std::vector<std::string> names;
    Prepare(sceneFile, &names);
    std::set<std::string> seen;
    while (!names.empty()) {
        std::string name = std::move(names.back());
        names.pop_back();
        // Two templates that name each other would otherwise keep the loop going for ever.
        if (!seen.insert(name).second) continue;
        // The same name may exist in several folders, so each is checked. Only templates add
        // further names to the list.
        if (knownTemplates.contains(name)) Prepare(templates + "/" + name + ".json", &names);
        if (knownSounds.contains(name)) Prepare(sounds + "/" + name + ".json", nullptr);
        if (knownControllers.contains(name)) Prepare(controllers + "/" + name + ".json", nullptr);
    }
}

std::optional<nlohmann::json> ParsedFiles::Take(const std::string& path) {
    std::lock_guard lock(mutex);
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    // The data is moved out before the entry is erased, so a second Take of the same path finds
    // nothing. The path must match the prepared one character for character.
    std::optional<nlohmann::json> data(std::move(it->second));
    files.erase(it);
    return data;
}

void ParsedFiles::Clear() {
    std::lock_guard lock(mutex);
    files.clear();
}
