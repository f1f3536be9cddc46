/*
 * Redirects pointers during a tree copy: an original that was added becomes its copy, and any
 * other pointer, null included, comes back unchanged. CopyFields hands this object to the field
 * copiers.
 */
#include "platform/core/TreeCopy.h"

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfo.h"

GameObject* TreeCopy::Remap(GameObject* original) const {
    auto it = objectMap.find(original);
    return it == objectMap.end() ? original : it->second;
}

Behaviour* TreeCopy::Remap(Behaviour* original) const {
    for (const auto& [from, to] : behaviourPairs)
        if (from == original) return to;
    return original;
}

void TreeCopy::CopyFields() const {
    for (const auto& [from, to] : behaviourPairs)
        for (const auto& field : from->Type()->fields) field.copy(*from, *to, *this);
}
