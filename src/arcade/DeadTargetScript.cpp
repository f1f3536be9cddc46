/*
 * On start, gathers the rigidbodies under its object, gives each a random upward throw and spin,
 * and starts a separate timer for each one. The force and torque fields are overwritten per body,
 * so they end up holding the values of the last one.
 */
#include "arcade/DeadTargetScript.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

void DeadTargetScript::Start() {
    std::vector<Rigidbody*> found;
    Object().GetComponentsInChildren(found, true);
    rigidbodies.assign(found.begin(), found.end());
    for (auto& handle : rigidbodies) {
        Rigidbody* body = handle.Get();
        if (!body) continue;
        body->SetSimulated(true);
        body->Object().layer = 8;
        // Seeded from the clock, so parts handled within the same millisecond get the same push.
        Random::Seed(static_cast<uint32_t>(Clock::WallMillisecond()));
        float y = Random::Range(2.0f, 3.0f);
        Random::Seed(static_cast<uint32_t>(Clock::WallMillisecond()));
        float x = Random::Range(-2.0f, 2.0f);
        _force = {x, y};
        body->SetVelocity({0, 0});
        // Scaled by 100, the push is 200 to 300 upward and up to 200 to either side.
        body->AddForce(_force * 100, ForceMode::Force);
        Random::Seed(Clock::TickCount());
        _torque = Random::Range(-20.0f, 20.0f);
        body->AddTorque(_torque, ForceMode::Force);
        StartSequence(DestroyIfMove(handle));
    }
}

// Takes a handle because the body may be gone after the wait. Only a velocity of exactly zero lets
// a part stay.
Sequence DeadTargetScript::DestroyIfMove(Handle<Rigidbody> body) {
    co_await Wait(3);
    if (Rigidbody* b = body.Get(); b && b->Velocity() != Vec2{0, 0}) Destroy(&b->Object());
}

void DeadTargetScript::Describe(Registry<DeadTargetScript>& r) {
    r.Field("_force", &DeadTargetScript::_force, {-1000, 1000})
        .Field("_torque", &DeadTargetScript::_torque, {-1000, 1000})
        .Field("rigidbodies", &DeadTargetScript::rigidbodies);
}
HARVOK_REGISTER(DeadTargetScript);
