#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Contact.h"
#include "platform/core/Entity.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"

class GameObject;
class Engine;

// A component attached to a scene object: the game's code is a set of these. The engine calls
// Awake when the object is created (or first activated), Start before the first Update, Update
// once a frame, and the contact calls after each physics step.
class Behaviour : public Entity {
public:
    ~Behaviour() override = default;

    GameObject& Object() const { return *object; }
    Engine& GetEngine() const;
    const TypeInfo* Type() const { return typeInfo; }
    // The number of its class (BehaviourClasses), given when it is attached to an object.
    uint32_t ClassNumber() const { return classNumber; }
    const std::string& TypeName() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started; }
    // Removal was asked for; it takes effect at the end of the frame.
    bool IsDestroyPending() const { return destroyPending; }

    // Creation call, first-frame call, per-frame call, fixed-step call.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    // Called when the behaviour becomes active and enabled, and when it stops being so.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contact calls: trigger colliders and solid ones, begin and end.
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnTriggerExit(const Contact&) {}
    virtual void OnCollisionEnter(const Contact&) {}
    virtual void OnCollisionExit(const Contact&) {}

    // Timed sequences owned by this behaviour.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    // Named invocations of this behaviour's registered methods.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float interval);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    // Removal at the end of the frame (or after a delay).
    void Destroy(GameObject* target, float delay = 0);
    void Destroy(Behaviour* target);
    // Removes this behaviour alone, leaving its object.
    void DestroySelf() { Destroy(this); }
    // Marks this behaviour's object to survive scene loads.
    void DontDestroyOnLoad();

    // Keeps getting its calls and sequences while the game is paused (pause menus).
    void SetRunsWhilePaused(bool on);
    bool RunsWhilePaused() const { return runsWhilePaused; }

    // Calls a registered method by name; logs, after caller (who asked, or empty), when the type
    // has no such method or the argument does not fit the method's parameter.
    bool CallMethod(const std::string& method, const MethodArg& arg = {}, const std::string& caller = {});

protected:
    Behaviour() = default;

private:
    friend class SceneLoader;
    friend class Engine;
    friend class GameObject;
    GameObject* object = nullptr;
    const TypeInfo* typeInfo = nullptr;
    uint32_t classNumber = UINT32_MAX;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable has run and OnDisable has not
    bool destroyPending = false;
    bool runsWhilePaused = false;
};
