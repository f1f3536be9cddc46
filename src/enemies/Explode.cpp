/*
 * Gathers the loose parts in Awake, so the list is ready when Start pushes them apart. The parts
 * are the direct children of the root object that carry a Rigidbody, and their order among the
 * children decides which way each one flies.
 */
#include "enemies/Explode.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

void Explode::Awake() {
    for (GameObject* child : Object().Root()->Children())
        if (auto* rb = child->GetComponent<Rigidbody>()) rigidParts.emplace_back(rb);
}

void Explode::Start() { Break(); }

void Explode::Break() {
    // A part that is gone is skipped but keeps its index, so the others hold their roles.
    for (size_t k = 0; k < rigidParts.size(); ++k) {
        Rigidbody* part = rigidParts[k].Get();
        if (!part) continue;
        // Clears earlier motion, so the impulses below alone set the part's speed.
        part->SetVelocity({0, 0});
        // Every part starts the shared generator again from the clock, so parts broken within
        // the same millisecond draw the same numbers.
        Random::Seed(static_cast<uint32_t>(Clock::WallMillisecond()));
        int h = 0;
        int t = 0;
        if (k == 0) {
            h = Random::Range(-1, -3);
            t = Random::Range(1, 15);
        } else if (k == 1) {
            h = Random::Range(1, 3);
            t = Random::Range(-1, -15);
        }
        int v = Random::Range(0, 3);
        part->AddForce({static_cast<float>(h), static_cast<float>(v)}, ForceMode::Impulse);
        part->AddTorque(static_cast<float>(t), ForceMode::Impulse);
    }
    Destroy(&Object(), lifetime);
}

void Explode::Describe(Registry<Explode>& r) { r.Field("rigidParts", &Explode::rigidParts); }
HARVOK_REGISTER(Explode);
