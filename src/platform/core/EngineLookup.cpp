/*
 * Finds scene objects by walking the object list from front to back, so the earliest created match
 * wins and each search costs time in proportion to the scene's size. Objects waiting for removal
 * are passed over by the tag and name searches.
 */
#include "platform/core/Engine.h"

// Returns a separate list, which stays usable while the caller changes the scene. It includes
// inactive roots and those marked for removal.
std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects)
        if (!object->parent) roots.push_back(object.get());
    return roots;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (const auto& object : objects)
        if (object->tag == tag && !object->destroyPending && object->ActiveInHierarchy()) return object.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects)
        if (object->tag == tag && !object->destroyPending && object->ActiveInHierarchy()) found.push_back(object.get());
    return found;
}

// Accepts a bare name or a path that starts at a root. For "A/B/C" the root name is "A", and "B/C"
// is handed to that root's FindChild.
GameObject* Engine::FindIncludingInactive(const std::string& nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string::npos) {
        for (const auto& object : objects)
            if (object->name == nameOrPath && !object->destroyPending) return object.get();
        return nullptr;
    }
    std::string rootName = nameOrPath.substr(0, slash);
    // Several roots may share a name, so a root without the rest of the path does not end the
    // search.
    for (auto* root : Roots())
        if (root->name == rootName && !root->destroyPending)
            if (auto* found = root->FindChild(std::string_view(nameOrPath).substr(slash + 1))) return found;
    return nullptr;
}

GameObject* Engine::Find(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') == std::string::npos) {
        // A bare name passes over inactive objects and goes on to the next one of that name.
        for (const auto& object : objects)
            if (object->name == nameOrPath && !object->destroyPending && object->ActiveInHierarchy())
                return object.get();
        return nullptr;
    }
    GameObject* found = FindIncludingInactive(nameOrPath);
    return found && found->ActiveInHierarchy() ? found : nullptr;
}
