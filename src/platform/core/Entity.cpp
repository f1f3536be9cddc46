/*
 * Keeps the table behind the handles. An entity takes a free slot or a new one when constructed
 * and gives it back when destroyed, and Lookup succeeds only if the generation still matches.
 */
#include "platform/core/Entity.h"

#include <vector>

namespace {
struct Slot {
    Entity* entity = nullptr;
    uint32_t generation = 1;
};
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is never used, so a zero handle is null
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
}  // namespace

Entity::Entity() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (free.empty()) {
        slotIndex = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    } else {
        slotIndex = free.back();
        free.pop_back();
    }
    slots[slotIndex].entity = this;
    slotGeneration = slots[slotIndex].generation;
}

Entity::~Entity() {
    Slot& slot = Slots()[slotIndex];
    slot.entity = nullptr;
    // An entity in slot 7 with generation 1 leaves generation 2 behind, so an old handle (7, 1)
    // stays null even after the slot is reused. On overflow the count skips 0.
    if (++slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(slotIndex);
}

Entity* Entity::Lookup(uint32_t index, uint32_t generation) {
    auto& slots = Slots();
    if (index == 0 || index >= slots.size()) return nullptr;
    const Slot& slot = slots[index];
    return slot.generation == generation ? slot.entity : nullptr;
}
