#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class Rigidbody;

// Breaks a remains object apart: on its first frame the first loose part flies left spinning one
// way, the second right spinning the other way, any further part just hops; 2 s later it is gone.
class Explode : public Behaviour {
public:
    std::vector<Handle<Rigidbody>> rigidParts;

    static constexpr float lifetime = 2;

    void Awake() override;
    void Start() override;

    static void Describe(Registry<Explode>& r);

private:
    void Break();
};
