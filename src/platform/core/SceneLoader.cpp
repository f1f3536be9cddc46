/*
 * Turns parsed scene and template JSON into engine objects, walking each entry recursively: the
 * object's own keys, then its components with their fields, then its children. Reference fields
 * are set aside during the walk and loaded in a second pass, when the objects they may name exist.
 * An entry that names a template becomes a copy of it, which the entry's keys, fields and children
 * then adjust.
 */
#include "platform/core/SceneLoader.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/AssetName.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ParsedFiles.h"

namespace {
// The keys of plain objects and template instances together; "fields" is accepted here because
// instances use it, and ReadObjectKeys warns separately when a plain object has it.
const std::set<std::string> objectKeys = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                          "scale", "components", "children", "template", "fields"};

// Transforms the game can meet: its view is some nine units wide. A body placed, scaled or turned
// far past these only loses its precision on the way to NaN.
constexpr NumberRange positionRange{-1000, 1000};
// The messages in ReadObjectKeys spell these limits out as text, so a change to a range needs the
// same change there.
constexpr NumberRange scaleRange{-100, 100};
constexpr NumberRange rotationRange{-3600, 3600};

// Counts a level for as long as it lives: keeps the engine from waking behaviours while a file is
// still being read, and counts how deep the objects being read are nested.
struct DepthScope {
    explicit DepthScope(int& depth) : d(depth) { ++d; }
    ~DepthScope() { --d; }
    // Refers to the caller's own counter, so the count goes back down on early returns too.
    int& d;
};
}  // namespace

SceneLoader::SceneLoader(Engine& owner, std::string path, bool templateFile)
    : engine(owner), file(std::move(path)), asTemplate(templateFile) {}

std::optional<nlohmann::json> SceneLoader::ReadFile(const std::string& path) {
    // A result that ParsedFiles already holds is passed on as it is, without the checks below.
    if (auto prepared = ParsedFiles::Take(path)) return prepared;
    std::ifstream in(path);
    if (!in) {
        Log::Warning("cannot open " + path);
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        auto data = nlohmann::json::parse(text.str());
        if (!data.is_object()) {
            Log::Warning(path + ": expected a JSON object at the top");
            return std::nullopt;
        }
        return data;
    } catch (const nlohmann::json::exception& e) {
        Log::Warning(path + ": not valid JSON (" + e.what() + ")");
        return std::nullopt;
    }
}

// An empty where means the fault concerns the file as a whole, and the message then follows the
// file name directly.
void SceneLoader::Warn(const std::string& where, const std::string& message) const {
    Log::Warning(file + ": " + (where.empty() ? std::string() : where + ": ") + message);
}

std::vector<GameObject*> SceneLoader::Build(const nlohmann::json& scene) {
    DepthScope scope(engine.traversalDepth);
    for (const auto& [key, value] : scene.items())
        if (key != "index" && key != "objects" && key != "generator") Warn("", "unknown key '" + key + "'");
    auto it = scene.find("objects");
    if (it == scene.end() || !it->is_array()) {
        Warn("", "expected a list 'objects'");
        return {};
    }
    // Refused entries come back null and are left out. References wait until the last root is in
    // the list, so a field in the first object may name the last one.
    for (const auto& data : *it)
        if (GameObject* root = BuildObject(data, nullptr, nullptr)) roots.push_back(root);
    ResolveDeferred();
    return roots;
}

GameObject* SceneLoader::BuildTemplate(const nlohmann::json& data, const std::string& name,
                                       std::map<std::string, GameObject*>& table) {
    DepthScope scope(engine.traversalDepth);
    auto it = data.find("object");
    if (it == data.end() || !it->is_object()) {
        Warn("", "expected an object 'object'");
        return nullptr;
    }
    // The root is made here and handed to BuildObject as reuse, which fills it instead of making a
    // second object.
    templateRoot = engine.NewObject(name, true);
    templateRoot->templateName = name;
    table[name] = templateRoot;
    BuildObject(*it, nullptr, templateRoot);
    // A "name" key in the entry may have renamed the root while it was read; the template keeps
    // the name it was requested by.
    templateRoot->name = name;
    ResolveDeferred();
    return templateRoot;
}

// Null means the entry was refused as a whole; a bad component or child is only left out, and the
// object stays. A null parent makes a root, and reuse is set only for a template's root.
GameObject* SceneLoader::BuildObject(const nlohmann::json& data, GameObject* parent, GameObject* reuse) {
    if (!data.is_object()) {
        Warn(parent ? parent->Path() : "", "an object entry is not a JSON object");
        return nullptr;
    }
    // The depth counts the enclosing entries: a root is read at 0 and the deepest accepted object
    // at 99, while an entry at 100 is dropped with everything below it.
    if (depth >= maxDepth) {
        Warn(parent ? parent->Path() : "",
             "objects nested deeper than " + std::to_string(maxDepth) + " levels are not loaded");
        return nullptr;
    }
    DepthScope level(depth);
    if (data.contains("template") && !reuse) return BuildInstance(data, parent);
    auto name = data.find("name");
    // Without a usable name the object is called GameObject; ReadObjectKeys looks at the key again
    // and logs one of the wrong kind.
    GameObject* object = reuse ? reuse
                               : engine.NewObject(name != data.end() && name->is_string() ? name->get<std::string>()
                                                                                          : std::string("GameObject"),
                                                  asTemplate);
    if (parent) object->SetParent(parent, false);
    ReadObjectKeys(data, *object, false);
    if (auto it = data.find("components"); it != data.end()) {
        if (!it->is_array())
            Warn(object->Path(), "'components' is not a list");
        else
            for (const auto& component : *it) ReadComponent(component, *object);
    }
    if (auto it = data.find("children"); it != data.end()) {
        if (!it->is_array())
            Warn(object->Path(), "'children' is not a list");
        else
            for (const auto& child : *it) BuildObject(child, object, nullptr);
    }
    return object;
}

// Copies a template under the parent, then lays the entry's differences over the copy. What the
// entry does not mention stays as the template has it.
GameObject* SceneLoader::BuildInstance(const nlohmann::json& data, GameObject* parent) {
    const auto& nameValue = *data.find("template");
    std::string where = parent ? parent->Path() : "";
    if (!nameValue.is_string()) {
        Warn(where, "'template' is not a template name");
        return nullptr;
    }
    // A copy made here could be of the template being read, which would copy itself for ever.
    if (asTemplate) {
        Warn(where, "templates inside templates are not supported; '" + nameValue.get<std::string>() + "' is left out");
        return nullptr;
    }
    if (std::string problem = AssetName::Problem(nameValue.get<std::string>(), "template"); !problem.empty()) {
        Warn(where, problem);
        return nullptr;
    }
    GameObject* templ = engine.GetTemplate(nameValue.get<std::string>());
    if (!templ) {
        Warn(where, "no template named '" + nameValue.get<std::string>() + "'");
        return nullptr;
    }
    GameObject* object = engine.Instantiate(templ, parent);
    // The copy bears the template's own name unless the entry gives another, so this has to come
    // before ReadObjectKeys.
    object->name = templ->name;
    ReadObjectKeys(data, *object, true);
    // Maps a behaviour's type name to the values to change, such as {"Mover": {"speed": 3}}. Only
    // the behaviour that GetComponent returns for that name is changed.
    if (auto it = data.find("fields"); it != data.end() && it->is_object()) {
        for (const auto& [typeName, fields] : it->items()) {
            Behaviour* b = object->GetComponent(typeName);
            if (!b) {
                Warn(object->Path(), "the template has no behaviour " + typeName);
                continue;
            }
            if (!fields.is_object()) {
                Warn(object->Path() + ": " + typeName, "the fields are not an object");
                continue;
            }
            ReadFields(fields, *b, object->Path() + ": " + typeName);
        }
    }
    // These are added to the children copied from the template, and may be instances themselves.
    if (auto it = data.find("children"); it != data.end() && it->is_array())
        for (const auto& child : *it) BuildObject(child, object, nullptr);
    return object;
}

// An absent key leaves what the object already has, which lets the same code serve new objects and
// template copies.
void SceneLoader::ReadObjectKeys(const nlohmann::json& data, GameObject& object, bool isInstance) {
    for (const auto& [key, value] : data.items())
        if (!objectKeys.contains(key)) Warn(object.Path(), "unknown key '" + key + "'");
    // Logs when ok is false and hands ok back, so it can end a condition. It stands after the test
    // for the key, so a missing key is not reported.
    auto expect = [&](const char* key, bool ok, const char* kind) {
        if (!ok) Warn(object.Path(), std::string("'") + key + "' should be " + kind);
        return ok;
    };
    if (auto it = data.find("name"); it != data.end() && expect("name", it->is_string(), "a string"))
        object.name = it->get<std::string>();
    if (auto it = data.find("tag"); it != data.end() && expect("tag", it->is_string(), "a string"))
        object.tag = it->get<std::string>();
    if (auto it = data.find("layer"); it != data.end())
        expect("layer", ReadNumber(*it, object.layer).empty(), "a whole number");
    if (auto it = data.find("active"); it != data.end() && expect("active", it->is_boolean(), "true or false")) {
        // Written directly instead of through SetActive, so the change has to be announced by
        // hand.
        object.activeSelf = it->get<bool>();
        GameObject::StructureChanged();
    }
    if (auto it = data.find("rotation"); it != data.end()) {
        // Read into a local first, so that a refused value such as 3601 leaves the object's
        // rotation untouched.
        float r = 0;
        if (expect("rotation", NumberOutOfRange(*it, rotationRange).empty() && ReadNumber(*it, r).empty(),
                   "a number from -3600 to 3600"))
            object.localRotation = r;
    }
    // Shared by position and scale, and used only after ReadNumbers has succeeded. The range is
    // tested first: a position of [1200, 0] is refused without being read.
    float v[2];
    if (auto it = data.find("position"); it != data.end()) {
        if (NumberOutOfRange(*it, positionRange).empty() && ReadNumbers(*it, v, 2).empty())
            object.localPosition = {v[0], v[1]};
        else
            expect("position", false, "a list of 2 numbers from -1000 to 1000");
    }
    if (auto it = data.find("scale"); it != data.end()) {
        if (NumberOutOfRange(*it, scaleRange).empty() && ReadNumbers(*it, v, 2).empty())
            object.localScale = {v[0], v[1]};
        else
            expect("scale", false, "a list of 2 numbers from -100 to 100");
    }
    if (!isInstance && data.contains("fields")) Warn(object.Path(), "'fields' belongs to template instances");
}

// An unknown type adds nothing, but once the behaviour is added it stays, even when its "enabled"
// or "fields" turn out to be faulty.
void SceneLoader::ReadComponent(const nlohmann::json& data, GameObject& object) {
    if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
        Warn(object.Path(), "a component entry has no type");
        return;
    }
    std::string typeName = data["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->create) {
        Warn(object.Path(), "unknown behaviour type '" + typeName + "'");
        return;
    }
    for (const auto& [key, value] : data.items())
        if (key != "type" && key != "enabled" && key != "fields")
            Warn(object.Path() + ": " + typeName, "unknown key '" + key + "'");
    // The object takes over the unique_ptr that create returns; b only borrows the behaviour.
    Behaviour* b = object.AddComponent(type->create(), type);
    if (auto it = data.find("enabled"); it != data.end()) {
        if (it->is_boolean()) {
            b->enabled = it->get<bool>();
            GameObject::StructureChanged();
        } else {
            Warn(object.Path() + ": " + typeName, "'enabled' should be true or false");
        }
    }
    if (auto it = data.find("fields"); it != data.end()) {
        if (!it->is_object())
            Warn(object.Path() + ": " + typeName, "'fields' is not an object");
        else
            ReadFields(*it, *b, object.Path() + ": " + typeName);
    }
}

void SceneLoader::ReadFields(const nlohmann::json& fields, Behaviour& behaviour, const std::string& where) {
    // Without type information no field can be found, so each name is reported as unknown.
    const TypeInfo* type = behaviour.Type();
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* field = type ? type->FindField(name) : nullptr;
        if (!field) {
            Warn(where, "unknown field '" + name + "'");
            continue;
        }
        if (field->isReference) {
            // The value is copied and the behaviour held by handle, so the entry can wait for
            // ResolveDeferred and notice there if the behaviour has gone.
            deferred.push_back({&behaviour, field, value, where});
            continue;
        }
        // The loader returns an error text, empty on success; a number outside the field's
        // declared range leaves the field as it was.
        if (auto error = field->load(behaviour, value, *this); !error.empty()) Warn(where + "." + name, error);
    }
}

void SceneLoader::ResolveDeferred() {
    // The list is moved out first, so a field queued during the loop could not disturb the
    // iteration.
    auto pending = std::move(deferred);
    deferred.clear();
    for (auto& d : pending) {
        Behaviour* b = d.behaviour.Get();
        if (!b) continue;
        if (auto error = d.field->load(*b, d.value, *this); !error.empty()) Warn(d.where + "." + d.field->name, error);
    }
}

// In a template, paths start at its root, and an empty path or "." is the root itself. In a scene
// the first part names a root: "Ship/Gun" is cut at position 4 into the root "Ship" and the child
// path "Gun".
GameObject* SceneLoader::ResolveObject(const std::string& path) {
    if (asTemplate && templateRoot) {
        if (path.empty() || path == ".") return templateRoot;
        return templateRoot->FindChild(path);
    }
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    // Roots from this file come before objects already in the engine. The first root with the
    // right name settles the answer, whatever FindChild returns; the engine is asked only when no
    // root matches.
    for (auto* root : roots)
        if (root->name == rootName)
            return slash == std::string::npos ? root : root->FindChild(std::string_view(path).substr(slash + 1));
    return engine.FindIncludingInactive(path);
}

GameObject* SceneLoader::ResolveTemplate(const std::string& name) { return engine.GetTemplate(name); }
