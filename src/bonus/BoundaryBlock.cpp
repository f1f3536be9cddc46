/*
 * Corrects the ragdoll each frame while Harvok lives, by pushing it back from the screen's sides
 * and its head up from under the floor. Both corrections clear the velocity before the impulse, so
 * the old motion cannot eat up the push. The floor collider is off while the head is below
 * clipHeight and comes back once it has risen above.
 */
#include "bonus/BoundaryBlock.h"

#include "bonus/HarvokCtrl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

void BoundaryBlock::Start() {
    rb = Object().GetComponent<Rigidbody>();
    GameObject* floor = GetEngine().FindWithTag("Floor");
    floorCol = floor ? floor->GetComponent<BoxCollider>() : nullptr;
    if (!floorCol) Log::Message("No floor tagged Floor with a box collider for the ragdoll's boundary");
}

void BoundaryBlock::Update() {
    // Once he is dead the broken pieces fly freely.
    if (auto* harvok = HarvokCtrl::instance.Get(); harvok && harvok->dead) return;
    KeepOnScreen();
    LiftHead();
}

void BoundaryBlock::KeepOnScreen() {
    Rigidbody* body = rb.Get();
    if (!body) return;
    float x = Object().Position().x;
    // At x = -3.2 the body is stopped and sent right and slightly up; at 3.2 the push is mirrored.
    if (x < -edge) {
        body->SetVelocity({0, 0});
        body->AddForce({5, 2}, ForceMode::Impulse);
    } else if (x > edge) {
        body->SetVelocity({0, 0});
        body->AddForce({-5, 2}, ForceMode::Impulse);
    }
}

void BoundaryBlock::LiftHead() {
    GameObject* h = head.Get();
    if (!h) return;
    if (h->Position().y <= clipHeight) {
        isClipping = true;
        if (auto* headBody = h->GetComponent<Rigidbody>()) {
            // With forceMultiplier at 5, three frames below the mark push with 5, 6 and 7.
            headBody->SetVelocity({0, 0});
            headBody->AddForce({0, static_cast<float>(forceMultiplier)}, ForceMode::Impulse);
        }
        // The push grows every frame the head stays under the floor.
        forceMultiplier += 1;
        if (auto* f = floorCol.Get()) f->SetEnabled(false);
    } else if (isClipping) {
        // This runs once per rescue, on the first frame above the mark, and resets the push for
        // the next one.
        if (auto* f = floorCol.Get()) f->SetEnabled(true);
        isClipping = false;
        forceMultiplier = 5;
    }
}

void BoundaryBlock::Describe(Registry<BoundaryBlock>& r) {
    r.Field("rb", &BoundaryBlock::rb)
        .Field("head", &BoundaryBlock::head)
        .Field("floorCol", &BoundaryBlock::floorCol)
        .Field("forceMultiplier", &BoundaryBlock::forceMultiplier, {0, 1000})
        .Field("isClipping", &BoundaryBlock::isClipping);
}
HARVOK_REGISTER(BoundaryBlock);
