#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class Animator;

// Flashes the round's background to its damage picture and speeds up the animated background
// for a moment when the player is struck.
class EnviromentManager : public Behaviour {
public:
    static inline Handle<EnviromentManager> instance;

    Handle<GameObject> bg02;
    Handle<GameObject> bg01;

    void Awake() override;
    void BGDamage();
    // The state machine of the animated background (tagged "AnimBG"), whose playback speed paces it.
    static Animator* AnimBG();
    static void Describe(Registry<EnviromentManager>& r);

private:
    Sequence FlashTimer();
    Sequence FlashBG();
    bool flashSwitch = false;
};
