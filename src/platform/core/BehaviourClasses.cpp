/*
 * Numbers classes by the map's size before insertion: the first gets 0, the 1025th none.
 */
#include "platform/core/BehaviourClasses.h"

#include <unordered_map>

uint32_t BehaviourClasses::NumberOf(std::type_index type) {
    static std::unordered_map<std::type_index, uint32_t> numbers;
    auto [it, added] = numbers.try_emplace(type, static_cast<uint32_t>(numbers.size()));
    return it->second < capacity ? it->second : none;
}
