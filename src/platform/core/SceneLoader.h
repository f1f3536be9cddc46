#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Handle.h"
#include "platform/core/LoadContext.h"

class Engine;
class GameObject;
class Behaviour;
struct FieldInfo;

// Builds scene objects from a scene or template file. Faults in the data (unknown types and
// fields, values of the wrong kind, broken references) are logged with the file and the object
// path, and the rest of the file still loads.
class SceneLoader : public LoadContext {
public:
    SceneLoader(Engine& engine, std::string file, bool asTemplate);

    // The parsed file, or nothing (with a logged message) when it is missing or broken.
    static std::optional<nlohmann::json> ReadFile(const std::string& path);

    // A scene: {"index": N, "objects": [...]}, and "generator" in files a tool writes. Returns the
    // new root objects, not yet awake.
    std::vector<GameObject*> Build(const nlohmann::json& scene);
    // A template: {"object": {...}}. The root is entered in the table before its contents are read.
    GameObject* BuildTemplate(const nlohmann::json& data, const std::string& name,
                              std::map<std::string, GameObject*>& table);

    GameObject* ResolveObject(const std::string& path) override;
    GameObject* ResolveTemplate(const std::string& name) override;

private:
    struct DeferredField {
        Handle<Behaviour> behaviour;
        const FieldInfo* field;
        nlohmann::json value;
        std::string where;
    };

    GameObject* BuildObject(const nlohmann::json& data, GameObject* parent, GameObject* reuse);
    GameObject* BuildInstance(const nlohmann::json& data, GameObject* parent);
    void ReadObjectKeys(const nlohmann::json& data, GameObject& object, bool isInstance);
    void ReadComponent(const nlohmann::json& data, GameObject& object);
    void ReadFields(const nlohmann::json& fields, Behaviour& behaviour, const std::string& where);
    void ResolveDeferred();
    void Warn(const std::string& where, const std::string& message) const;

    // Deeper trees are refused: reading, copying and dumping them recurse once a level.
    static constexpr int maxDepth = 100;

    Engine& engine;
    std::string file;
    bool asTemplate;
    GameObject* templateRoot = nullptr;
    std::vector<GameObject*> roots;
    std::vector<DeferredField> deferred;
    int depth = 0;
};
