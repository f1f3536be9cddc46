#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

// The last boss's wreck: it drops where the saucer died, and when Harvok's body lies (or stands)
// below, it is thrown sideways as it falls so that it comes down on the pavement beside him.
class WreckFall : public Behaviour {
public:
    // The gap it leaves between its side and Harvok.
    float clearance = 0.3f;
    // Its centre lands no further out than this, so that it stays in view.
    float landingRange = 2.6f;

    void Start() override;

    static void Describe(Registry<WreckFall>& r);
};
