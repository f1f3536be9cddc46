#pragma once
#include <cstdint>
#include <typeindex>

// A small number for each class of behaviour, given in the order the classes are first met
// (registered or attached): what component lookups index their answers by.
class BehaviourClasses {
public:
    // Classes past this many keep no number and are looked up the slow way.
    static constexpr uint32_t capacity = 1024;
    static constexpr uint32_t none = UINT32_MAX;

    static uint32_t NumberOf(std::type_index type);
};
