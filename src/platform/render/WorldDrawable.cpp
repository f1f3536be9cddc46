/*
 * Keeps a list of enabled drawables, joined on enable and left on disable or destruction, from
 * which Shown builds the drawing order.
 */
#include "platform/render/WorldDrawable.h"

#include <algorithm>

namespace {
std::vector<WorldDrawable*>& Registered() {
    static std::vector<WorldDrawable*> list;
    return list;
}
uint64_t nextCreationOrder = 1;
}  // namespace

WorldDrawable::WorldDrawable() : creationOrder(nextCreationOrder++) {}

WorldDrawable::~WorldDrawable() { std::erase(Registered(), this); }

void WorldDrawable::OnEnable() {
    auto& list = Registered();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void WorldDrawable::OnDisable() { std::erase(Registered(), this); }

std::vector<WorldDrawable*> WorldDrawable::Shown() {
    // Sorting a copy leaves the shared list alone, and later enabling or disabling can't disturb a
    // caller's loop.
    std::vector<WorldDrawable*> shown = Registered();
    std::sort(shown.begin(), shown.end(), [](const WorldDrawable* a, const WorldDrawable* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Creation numbers are unique, so ties always resolve the same way.
        return a->creationOrder < b->creationOrder;
    });
    return shown;
}
