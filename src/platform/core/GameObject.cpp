/*
 * Works out world transforms by walking up the parent chain, edits the tree and attaches
 * behaviours. World values are not stored, so moving a parent moves its descendants with no update
 * step. Active state is cached per structure version instead: SetParent and SetActive read the old
 * state, make their change, call StructureChanged, then read again and tell the engine only if the
 * result differs. The object owns its behaviours, while parent and children are plain pointers.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/BehaviourClasses.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
constexpr float degToRad = std::numbers::pi_v<float> / 180.0f;

Vec2 Rotate(Vec2 v, float degrees) {
    float c = std::cos(degrees * degToRad);
    float s = std::sin(degrees * degToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

GameObject::~GameObject() {
    // Behaviours go first, so that handles to them turn null before the object's own.
    behaviours.clear();
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
    // Scale, then rotation, then offset: with scale (2, 1), rotation 90 and position (5, 0), local
    // (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    Vec2 p = Rotate(Vec2::Scale(local, localScale), localRotation) + localPosition;
    return parent ? parent->TransformPoint(p) : p;
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
    // Undoes TransformPoint from the root down: the ancestors' transforms come off first, then
    // this object's offset, rotation and scale in that order.
    Vec2 inParent = parent ? parent->InverseTransformPoint(world) : world;
    Vec2 unrotated = Rotate(inParent - localPosition, -localRotation);
    // A zero scale cannot be inverted, so that axis gives 0 rather than a division by zero.
    return {localScale.x != 0 ? unrotated.x / localScale.x : 0, localScale.y != 0 ? unrotated.y / localScale.y : 0};
}

Vec2 GameObject::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

void GameObject::SetPosition(Vec2 world) { localPosition = parent ? parent->InverseTransformPoint(world) : world; }

float GameObject::Rotation() const {
    if (!parent) return localRotation;
    // With a parent at 30 degrees and scale (-1, 1), a local rotation of 10 gives 20.
    Vec2 s = parent->LossyScale();
    // A mirrored parent turns its children's rotation the other way.
    return parent->Rotation() + (s.x * s.y < 0 ? -localRotation : localRotation);
}

void GameObject::SetRotation(float worldDegrees) {
    if (!parent) {
        localRotation = worldDegrees;
        return;
    }
    Vec2 s = parent->LossyScale();
    float relative = worldDegrees - parent->Rotation();
    // The inverse of Rotation: under that same parent, a world rotation of 20 is -10 relative, so
    // 10 is stored.
    localRotation = s.x * s.y < 0 ? -relative : relative;
}

// Multiplied axis by axis with rotation left out, so it is not exact when a rotated object sits
// under an unevenly scaled parent.
Vec2 GameObject::LossyScale() const { return parent ? Vec2::Scale(parent->LossyScale(), localScale) : localScale; }

GameObject* GameObject::Root() {
    GameObject* root = this;
    while (root->parent) root = root->parent;
    return root;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = this; p; p = p->parent)
        if (p == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent) return;
    // IsChildOf counts an object as its own child, so this also refuses parenting to itself.
    // Either kind of cycle would make the walks up the parent chain endless.
    if (newParent && (newParent->IsChildOf(this) || newParent->isTemplate != isTemplate)) {
        Log::Warning("cannot move " + Path() + " under " + newParent->Path());
        return;
    }
    // These three depend on the old parent, so they are read before the links change.
    bool wasActive = ActiveInHierarchy();
    Vec2 worldPos = Position();
    float worldRot = Rotation();
    if (parent) std::erase(parent->children, this);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    StructureChanged();
    // Only position and rotation are restored; localScale stays as it is, so the world size
    // follows the new parent.
    if (keepWorldPosition) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    if (wasActive != ActiveInHierarchy()) PropagateActive(!wasActive);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips leading, trailing and doubled slashes; an empty path gives this object itself.
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        // The first match is final: if two children share a name, the rest of the path is not
        // tried under the second.
        for (auto* child : current->children)
            if (child->name == part && !child->destroyPending) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const { return parent ? parent->Path() + "/" + name : name; }

bool GameObject::ActiveInHierarchy() const {
    // activeVersion starts at 0 and structureVersion at 1, so a new object's first call computes
    // the state.
    if (activeVersion != structureVersion) {
        activeInHierarchy = activeSelf && (!parent || parent->ActiveInHierarchy());
        activeVersion = structureVersion;
    }
    return activeInHierarchy;
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    bool was = ActiveInHierarchy();
    activeSelf = active;
    // Without this, the next line would read back the state cached before the change.
    StructureChanged();
    if (was != ActiveInHierarchy()) PropagateActive(!was);
}

void GameObject::PropagateActive(bool nowActive) {
    if (isTemplate) return;
    engine->ActivationChanged(*this, nowActive);
}

Behaviour* GameObject::AddComponent(const std::string& typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (type == nullptr || !type->create) {
        Log::Warning("unknown behaviour type '" + typeName + "' on " + Path());
        return nullptr;
    }
    return AddComponent(type->create(), type);
}

Behaviour* GameObject::AddComponent(std::unique_ptr<Behaviour> behaviour, const TypeInfo* type) {
    Behaviour* b = behaviour.get();
    b->object = this;
    b->typeInfo = type;
    // Registered classes have their number already; a behaviour of another class than its type
    // info says (or of none) gets its own class's.
    b->classNumber = type && type->type == typeid(*b) ? type->classNumber : BehaviourClasses::NumberOf(typeid(*b));
    behaviours.push_back(std::move(behaviour));
    // Comes last, when the behaviour has its object, type info and class number and is in the
    // list. Those on templates are not registered.
    if (!isTemplate) engine->RegisterBehaviour(b);
    return b;
}

Behaviour* GameObject::GetComponent(const std::string& typeName) const {
    for (const auto& b : behaviours)
        if (!b->destroyPending && b->TypeName() == typeName) return b.get();
    return nullptr;
}
