/*
 * Copies an object with its children and behaviours, and loads spawn templates by name on first
 * request. Instantiate lets CloneTree build the new objects and record original and copy pairs in
 * a TreeCopy, then has the fields copied through those pairs, and wakes the result last. While
 * traversalDepth is above zero nothing of the copy wakes, so no Awake sees a half-filled tree.
 */
#include "platform/core/AssetName.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TreeCopy.h"

GameObject* Engine::CloneTree(const GameObject& original, GameObject* parent, TreeCopy& map) {
    GameObject* copy = NewObject(original.name, false);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->localPosition = original.localPosition;
    copy->localRotation = original.localRotation;
    copy->localScale = original.localScale;
    // Assigned directly, so ActivationChanged does not run on a half-built copy.
    copy->activeSelf = original.activeSelf;
    copy->parent = parent;
    if (parent) parent->children.push_back(copy);
    GameObject::StructureChanged();
    map.Add(original, *copy);
    for (const auto& b : original.behaviours) {
        if (b->destroyPending) continue;
        // Without a create function there is no way to make the same type here; the rest of the
        // tree is still copied.
        if (!b->typeInfo || !b->typeInfo->create) {
            Log::Warning("a behaviour of " + original.Path() + " is not registered and was not copied");
            continue;
        }
        Behaviour* clone = copy->AddComponent(b->typeInfo->create(), b->typeInfo);
        clone->enabled = b->enabled;
        GameObject::StructureChanged();
        map.Add(*b, *clone);
    }
    for (auto* child : original.children)
        if (!child->destroyPending) CloneTree(*child, copy, map);
    return copy;
}

GameObject* Engine::Instantiate(const GameObject* original, GameObject* parent) {
    if (original == nullptr) {
        Log::Warning("asked to copy a missing template");
        return nullptr;
    }
    ++traversalDepth;
    TreeCopy map;
    GameObject* copy = CloneTree(*original, parent, map);
    copy->name = original->name + "(Clone)";
    // Waits for the whole tree, since a field may refer to an object or behaviour cloned after its
    // owner.
    map.CopyFields();
    // Lowered before the waking below, so that behaviours an Awake adds to active objects wake at
    // once.
    --traversalDepth;
    // Copies made while a file is read wake with the rest of it.
    if (traversalDepth == 0 && copy->ActiveInHierarchy()) CallAwake(*copy);
    return copy;
}

GameObject* Engine::Instantiate(const GameObject* original, Vec2 position, float rotation) {
    GameObject* copy = Instantiate(original, static_cast<GameObject*>(nullptr));
    if (copy) {
        copy->localPosition = position;
        copy->localRotation = rotation;
    }
    return copy;
}

GameObject* Engine::Instantiate(const TemplateRef& templ, Vec2 position, float rotation) {
    return Instantiate(templ.Get(), position, rotation);
}

GameObject* Engine::Instantiate(const TemplateRef& templ, GameObject* parent) {
    return Instantiate(templ.Get(), parent);
}

GameObject* Engine::GetTemplate(const std::string& name) {
    if (auto it = templates.find(name); it != templates.end()) return it->second;
    if (std::string problem = AssetName::Problem(name, "template"); !problem.empty()) {
        Log::Warning(problem);
        return nullptr;
    }
    std::string file = assetDir + "/templates/" + name + ".json";
    auto data = SceneLoader::ReadFile(file);
    // A failed read leaves templates unchanged, so the next request for this name tries the file
    // again.
    if (!data) return nullptr;
    SceneLoader loader(*this, file, true);
    // Registered before it is built, so that a template may refer to itself.
    GameObject* root = loader.BuildTemplate(*data, name, templates);
    return root;
}
