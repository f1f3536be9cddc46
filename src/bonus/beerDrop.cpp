/*
 * Launches a dropped bottle with a random push and a spin, towards the side Harvok faces, and
 * removes it after three seconds; without a HarvokCtrl whose drinkForRag is set, the bottle is
 * destroyed on waking.
 */
#include "bonus/beerDrop.h"

#include "bonus/HarvokAnim.h"
#include "bonus/HarvokCtrl.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

void beerDrop::Awake() {
    HarvokCtrl* harvok = HarvokCtrl::instance.Get();
    if (!harvok || !harvok->drinkForRag) Destroy(&Object());
}

void beerDrop::Start() {
    // Awake may already have marked the object for destruction, and a doomed bottle needs no push
    // or timer.
    if (Object().IsDestroyPending()) return;
    auto* rb = Object().GetComponent<Rigidbody>();
    if (rb) rb->SetVelocity({0, 0});
    Random::Seed(static_cast<uint32_t>(Clock::WallMillisecond()));
    int a = Random::Range(0, 150);
    if (auto* anim = HarvokAnim::instance.Get(); anim && anim->faceLeft) a = -a;
    int b = Random::Range(1, 3) * 100;
    if (rb) {
        rb->AddForce({static_cast<float>(a), static_cast<float>(b)}, ForceMode::Force);
        rb->AddTorque(1, ForceMode::Force);
    }
    StartSequence(DestroyObj());
}

Sequence beerDrop::DestroyObj() {
    co_await Wait(3);
    Destroy(&Object());
}

void beerDrop::Describe(Registry<beerDrop>&) {}
HARVOK_REGISTER(beerDrop);
