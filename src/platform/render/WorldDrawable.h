#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

class Painter;

// A component drawn in the world through the main camera, ordered by sortingOrder and then by
// creation. Subclasses that override OnEnable or OnDisable call these first.
class WorldDrawable : public Behaviour {
public:
    int sortingOrder = 0;

    ~WorldDrawable() override;
    void OnEnable() override;
    void OnDisable() override;

    uint64_t CreationOrder() const { return creationOrder; }
    virtual void Draw(Painter& painter) const = 0;
    // Called once a frame before drawing, in windowed and headless runs alike.
    virtual void Prepare() {}

    // Everything active and enabled, in drawing order.
    static std::vector<WorldDrawable*> Shown();

protected:
    WorldDrawable();
    template <class T>
    static void DescribeDrawable(Registry<T>& r) {
        r.Field("sortingOrder", &WorldDrawable::sortingOrder, {-10000, 10000});
    }

private:
    uint64_t creationOrder;
};
