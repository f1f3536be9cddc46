/*
 * Remembers a target by slot index and generation instead of by pointer, and looks it up through
 * Entity at each use. The operators all go through Get, so two handles whose targets are both gone
 * compare equal.
 */
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/core/Entity.h"

// A reference to a scene object or a behaviour that reads as null once its target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target != nullptr) {
            index = target->SlotIndex();
            generation = target->SlotGeneration();
        }
    }
    // Lets a handle to a derived class convert to one of its base; if the target is gone, the
    // result is a plain null handle.
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return static_cast<T*>(Entity::Lookup(index, generation)); }
    T* operator->() const {
        T* target = Get();
        // Callers must test the handle first, as the assert is compiled out when NDEBUG is
        // defined.
        assert(target != nullptr && "dereferenced a null handle");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { index = generation = 0; }

private:
    uint32_t index = 0;
    uint32_t generation = 0;
};
