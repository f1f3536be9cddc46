#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/store/SettingsStore.h"

class PlayerAnimation;

// Walks the arcade player along the ground from the keyboard, the on-screen buttons or touches on
// either half of the world, keeps it within its bounds, and triggers the attack. The touch scheme
// follows the stored setting, also when it changes during the round.
class PlayerController : public Behaviour {
public:
    float moveSpeed = 2;
    Vec2 moveDir;
    int mobileCtrlType = 1;
    bool controlActive = false;
    bool buttonMoveActive = false;

    static constexpr float boundLeft = -2.8f;
    static constexpr float boundRight = 2.0f;
    // The stored touch scheme the player chose in the settings.
    static constexpr const char* mobileCtrlTypeKey = "MobileCtrlType";

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetPlayerSpeed(float speed);
    void ButtonCtrl(bool goLeft);
    void ButtonMoveStop();
    void Attack01();
    void Movement(float axis);
    void TouchMove();
    void TouchOverUI();
    void Boundaries();

    static void Describe(Registry<PlayerController>& r);

private:
    void Stop();
    void FollowScheme(int scheme);

    Handle<PlayerAnimation> playerAnim;
    float moveSpeedBU = 0;
    bool keyboard = false;
    bool buttonMoveLeft = false;
    bool touchOverUI = false;
    SettingsStore::ListenerId schemeListener = 0;
};
