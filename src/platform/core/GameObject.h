#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Entity.h"
#include "platform/core/KindTest.h"
#include "platform/core/Vec2.h"

class Engine;

// An object of a loaded scene (or of a spawn template): name, tag, physics layer, active flag,
// transform, parent and ordered children, and the behaviours attached to it.
class GameObject : public Entity {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    // Relative to the parent, as are rotation and scale; for a root these are the world values.
    Vec2 localPosition;
    float localRotation = 0;  // degrees, counter-clockwise
    Vec2 localScale{1, 1};    // a negative x mirrors

    ~GameObject() override;

    Engine& GetEngine() const { return *engine; }

    // World transform.
    Vec2 Position() const;
    void SetPosition(Vec2 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // The product of the scales up to the root. Rotations are left out, so it is only approximate
    // for a turned child of an unevenly scaled parent.
    Vec2 LossyScale() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    // Hierarchy.
    GameObject* Parent() const { return parent; }
    GameObject* Root();
    const std::vector<GameObject*>& Children() const { return children; }
    // Keeping the world position also keeps the world rotation, but localScale is untouched, so
    // the world scale may change.
    void SetParent(GameObject* newParent, bool keepWorldPosition = true);
    bool IsChildOf(const GameObject* ancestor) const;
    // A direct child by name, or a descendant by a path of child names separated by "/".
    GameObject* FindChild(std::string_view path) const;
    // Names from the root down, separated by "/".
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    // Called whenever an object's own active flag, its parent, its behaviours (added, enabled,
    // removed) or its removal change. What is worked out from these and kept (active in hierarchy,
    // a canvas's elements) holds for one version and is worked out again after.
    static void StructureChanged() { ++structureVersion; }
    static uint64_t StructureVersion() { return structureVersion; }
    void SetActive(bool active);

    bool IsTemplate() const { return isTemplate; }
    bool IsDestroyPending() const { return destroyPending; }
    bool SurvivesLoads() const { return survivesLoads; }

    // Behaviours.
    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours; }
    Behaviour* AddComponent(const std::string& typeName);
    Behaviour* AddComponent(std::unique_ptr<Behaviour> behaviour, const TypeInfo* type);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(std::make_unique<T>(), TypeRegistry::Find(typeid(T))));
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& b : behaviours)
            if (!b->destroyPending && KindTest<T>::Is(*b)) return KindTest<T>::Cast(b.get());
        return nullptr;
    }
    Behaviour* GetComponent(const std::string& typeName) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& b : behaviours)
            if (!b->destroyPending && KindTest<T>::Is(*b)) out.push_back(KindTest<T>::Cast(b.get()));
        for (auto* child : children) child->GetComponentsInChildren(out, includeInactive);
    }

private:
    friend class SceneLoader;
    friend class Engine;
    explicit GameObject(Engine& owner) : engine(&owner) {}
    void PropagateActive(bool nowActive);

    Engine* engine;
    GameObject* parent = nullptr;
    std::vector<GameObject*> children;
    std::vector<std::unique_ptr<Behaviour>> behaviours;
    bool activeSelf = true;
    // ActiveInHierarchy as last worked out, and the structure version it holds for.
    mutable bool activeInHierarchy = true;
    mutable uint64_t activeVersion = 0;
    static inline uint64_t structureVersion = 1;
    // Keeps behaviours unregistered and activation changes unreported; SetParent refuses to mix
    // objects whose flags differ.
    bool isTemplate = false;
    bool destroyPending = false;
    bool survivesLoads = false;
    std::string templateName;  // set on a template's root
};
