/*
 * Forwards a behaviour's requests to the engine it reaches through its object, passing itself as
 * the owner of sequences and invocations. Most calls therefore need the behaviour to be attached
 * first. The flags are kept here, and the engine is told when one changes.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

Engine& Behaviour::GetEngine() const { return object->GetEngine(); }

const std::string& Behaviour::TypeName() const {
    static const std::string unregistered = "Behaviour";
    return typeInfo ? typeInfo->name : unregistered;
}

// The flag is set before the engine is told, so code run by EnabledChanged sees the new state.
// Setting the same value again does nothing.
void Behaviour::SetEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    GetEngine().EnabledChanged(*this);
}

void Behaviour::SetRunsWhilePaused(bool on) {
    if (runsWhilePaused == on) return;
    runsWhilePaused = on;
    // Unlike SetEnabled, this works before the behaviour has an object; the flag is then simply
    // stored.
    if (object && !object->IsTemplate()) GetEngine().StartConditionsChanged();
}

// False as soon as removal is asked for, though the behaviour still exists until the frame ends.
bool Behaviour::IsActiveAndEnabled() const { return enabled && !destroyPending && object->ActiveInHierarchy(); }

SequenceId Behaviour::StartSequence(Sequence sequence) { return GetEngine().StartSequence(this, std::move(sequence)); }
void Behaviour::StopSequence(SequenceId id) { GetEngine().StopSequence(this, id); }
void Behaviour::StopAllSequences() { GetEngine().StopAllSequences(this); }

void Behaviour::Invoke(const std::string& method, float delay) { GetEngine().Invoke(this, method, delay, -1); }
void Behaviour::InvokeRepeating(const std::string& method, float delay, float interval) {
    GetEngine().Invoke(this, method, delay, interval);
}
void Behaviour::CancelInvoke(const std::string& method) { GetEngine().CancelInvoke(this, method); }
void Behaviour::CancelInvoke() { GetEngine().CancelInvoke(this, {}); }
bool Behaviour::IsInvoking(const std::string& method) const { return GetEngine().IsInvoking(this, method); }

void Behaviour::Destroy(GameObject* target, float delay) { GetEngine().Destroy(target, delay); }
void Behaviour::Destroy(Behaviour* target) { GetEngine().Destroy(target); }
void Behaviour::DontDestroyOnLoad() { GetEngine().DontDestroyOnLoad(object); }

bool Behaviour::CallMethod(const std::string& method, const MethodArg& arg, const std::string& caller) {
    // A behaviour without type information takes the same path as an unknown method: a warning and
    // false.
    const MethodInfo* info = typeInfo ? typeInfo->FindMethod(method) : nullptr;
    if (info == nullptr) {
        Log::Warning(caller + TypeName() + " on " + object->Path() + " has no method '" + method + "'");
        return false;
    }
    // The call returns its error as text; empty means that the method ran.
    if (std::string error = info->call(*this, arg); !error.empty()) {
        Log::Warning(caller + TypeName() + "." + method + " on " + object->Path() + " was not called: " + error);
        return false;
    }
    return true;
}
