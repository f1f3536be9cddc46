#include "arcade/HeadStop.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void HeadStop::Start() { StartSequence(StopRoll()); }

Sequence HeadStop::StopRoll() {
    co_await Wait(3);
    if (auto* body = Object().GetComponent<Rigidbody>()) {
        // Frozen where it lies: a kinematic body would otherwise keep its last velocity for ever.
        body->SetKinematic(true);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    DestroySelf();
}
HARVOK_REGISTER(HeadStop);
