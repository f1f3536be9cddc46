#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class GameObject;

// The engine's part of the state dump: the frame, the scene and every object with its registered
// fields, and the extra sections that behaviours provide (for example the sounds playing).
class StateDump {
public:
    void SetSection(const std::string& key, std::function<nlohmann::json()> section);
    void ClearSection(const std::string& key);

    // Frame, time, scene and the objects from these roots down.
    static nlohmann::json Scene(int sceneIndex, const std::string& sceneFile, const std::vector<GameObject*>& roots);
    // One object with its behaviours' fields and its children.
    static nlohmann::json Object(const GameObject& object);
    // The behaviours' sections, over whatever the dump holds under the same keys.
    void AddSections(nlohmann::json& out) const;

private:
    std::map<std::string, std::function<nlohmann::json()>> sections;
};
