#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// What a second instance of a singleton behaviour does when a live one is registered.
enum class DuplicatePolicy {
    RemoveObject,     // the newcomer removes its whole scene object
    RemoveBehaviour,  // the newcomer removes only itself
};

// Registers self in the class-wide slot when no live instance holds it. Returns true when self
// is now the instance; otherwise removes the newcomer as the policy says and returns false.
template <class T>
bool RegisterSingleton(Handle<T>& instance, T* self, DuplicatePolicy policy) {
    T* live = instance.Get();
    if (live == nullptr || live == self || live->Object().IsDestroyPending()) {
        instance = self;
        return true;
    }
    if (policy == DuplicatePolicy::RemoveObject)
        self->Destroy(&self->Object());
    else
        self->DestroySelf();
    return false;
}
