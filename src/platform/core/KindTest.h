#pragma once
#include <cstdint>
#include <type_traits>

#include "platform/core/Behaviour.h"
#include "platform/core/BehaviourClasses.h"

// Whether a behaviour is a T (of T's class or of one derived from it), answered by the number of
// the behaviour's class: each class's answer is worked out once, with one dynamic_cast, and read
// from a table after that. Component lookups run every frame; this keeps them to array reads.
template <class T>
class KindTest {
public:
    static bool Is(const Behaviour& b) {
        uint32_t n = b.ClassNumber();
        if (n < BehaviourClasses::capacity && answers[n] != unknown) return answers[n] == yes;
        return Learn(b, n);
    }

    // The behaviour as a T, once Is has said it is one.
    static T* Cast(Behaviour* b) {
        if constexpr (std::is_base_of_v<Behaviour, T>)
            return static_cast<T*>(b);
        else
            return dynamic_cast<T*>(b);
    }

private:
    enum Answer : uint8_t { unknown, yes, no };

    static bool Learn(const Behaviour& b, uint32_t n) {
        bool is = true;  // every behaviour is a Behaviour
        if constexpr (!std::is_base_of_v<T, Behaviour>) is = dynamic_cast<const T*>(&b) != nullptr;
        if (n < BehaviourClasses::capacity) answers[n] = is ? yes : no;
        return is;
    }

    // A plain array: nothing to destroy at exit, when the last objects may still look things up.
    static inline Answer answers[BehaviourClasses::capacity] = {};
};
