/*
 * Starts a sequence that waits briefly, then destroys its own object.
 */
#include "services/DestroyOverTime.h"

void DestroyOverTime::Start() { StartSequence(WaitDestroy()); }

Sequence DestroyOverTime::WaitDestroy() {
    co_await Wait(0.7f);
    Destroy(&Object());
}
HARVOK_REGISTER(DestroyOverTime);
