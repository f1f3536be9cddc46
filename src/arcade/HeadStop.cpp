/*
 * Waits 3 s, makes the body kinematic so that forces no longer move it, then removes only itself.
 */
#include "arcade/HeadStop.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void HeadStop::Start() { StartSequence(StopRoll()); }

Sequence HeadStop::StopRoll() {
    co_await Wait(3);
    if (auto* body = Object().GetComponent<Rigidbody>()) body->SetKinematic(true);
    DestroySelf();
}
HARVOK_REGISTER(HeadStop);
