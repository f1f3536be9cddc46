#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class BoxCollider;
class Rigidbody;

// Keeps Harvok's ragdoll on the screen and lifts its head back up when it sinks through the
// floor, letting it pass the floor on the way up.
class BoundaryBlock : public Behaviour {
public:
    Handle<GameObject> head;
    Handle<BoxCollider> floorCol;

    static constexpr float edge = 3;
    static constexpr float clipHeight = -0.2f;

    void Start() override;
    void Update() override;

    static void Describe(Registry<BoundaryBlock>& r);

private:
    void KeepOnScreen();
    void LiftHead();

    Handle<Rigidbody> rb;
    int forceMultiplier = 5;
    bool isClipping = false;
};
