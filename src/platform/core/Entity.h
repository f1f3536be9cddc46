#pragma once
#include <cstdint>

// Anything a Handle can point at: scene objects and behaviours. Each one holds a slot in a
// process-wide table; the slot's generation changes when the entity is destroyed, which is what
// turns every handle to it null.
class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    uint32_t SlotIndex() const { return slotIndex; }
    uint32_t SlotGeneration() const { return slotGeneration; }

    // The live entity in that slot, or nullptr when it has been destroyed.
    static Entity* Lookup(uint32_t index, uint32_t generation);

protected:
    Entity();

private:
    uint32_t slotIndex;
    uint32_t slotGeneration;
};
