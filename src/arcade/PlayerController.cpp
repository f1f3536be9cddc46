/*
 * Each update takes input from one source, moves the object, records the direction in moveDir, and
 * then lets Boundaries decide from that direction whether the next move is allowed. The bounds
 * work by setting moveSpeed to zero, with moveSpeedBU holding the value to restore. Nothing moves
 * until GameManager sets controlActive.
 */
#include "arcade/PlayerController.h"

#include "arcade/GameManager.h"
#include "arcade/PlayerAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"

void PlayerController::Start() {
    GameManager* gm = GameManager::instance.Get();
    if (gm) gm->player = &Object();
    playerAnim = Object().GetComponentInChildren<PlayerAnimation>(true);
    moveSpeedBU = moveSpeed;
    auto& settings = SettingsStore::Main();
    // Remembers the scheme set in the scene before the stored one replaces it, so the listener can
    // return to it later.
    const int sceneScheme = mobileCtrlType;
    if (settings.HasKey(mobileCtrlTypeKey)) mobileCtrlType = settings.GetInt(mobileCtrlTypeKey);
    // A deleted setting (a reset) goes back to the scene's scheme.
    schemeListener = settings.Subscribe(mobileCtrlTypeKey, this, [this, sceneScheme](int scheme) {
        FollowScheme(SettingsStore::Main().HasKey(mobileCtrlTypeKey) ? scheme : sceneScheme);
    });
    if (!gm || !gm->mobileMode) keyboard = true;
}

void PlayerController::OnDestroy() {
    // The listener captures this object, so it must be removed before the object is gone.
    SettingsStore::Main().Unsubscribe(schemeListener);
    // The player goes only with its scene.
    if (GameManager* gm = GameManager::instance.Get()) gm->RoundUnloading();
}

// A switch in the middle of the round lets go of a held on-screen button.
void PlayerController::FollowScheme(int scheme) {
    if (mobileCtrlType == scheme) return;
    ButtonMoveStop();
    mobileCtrlType = scheme;
}

// The keyboard takes priority over both touch schemes. Scheme 1 uses the on-screen buttons and
// scheme 0 the halves of the world; with any other value only the bounds check runs.
void PlayerController::Update() {
    if (!controlActive) return;
    if (keyboard) {
        float axis = Input::GetAxis("Horizontal");
        if (axis != 0)
            Movement(axis);
        else
            moveDir.x = 0;
        if (Input::GetKeyDown("space")) Attack01();
    } else if (mobileCtrlType == 1) {
        if (buttonMoveActive) {
            float dir = buttonMoveLeft ? -1.0f : 1.0f;
            Object().localPosition.x += dir * moveSpeed * Time::DeltaTime();
            moveDir.x = dir;
        }
    } else if (mobileCtrlType == 0) {
        // Must come before TouchMove, which reads the flag it sets to ignore presses on the
        // interface.
        TouchOverUI();
        TouchMove();
    }
    Boundaries();
}

// Sets the backup too, or Boundaries would put the old speed back on the next move.
void PlayerController::SetPlayerSpeed(float speed) {
    moveSpeed = speed;
    moveSpeedBU = speed;
}

// Only records the press; Update makes the movement each frame until ButtonMoveStop.
void PlayerController::ButtonCtrl(bool goLeft) {
    buttonMoveLeft = goLeft;
    buttonMoveActive = true;
}

void PlayerController::ButtonMoveStop() {
    moveDir.x = 0;
    buttonMoveActive = false;
}

void PlayerController::Attack01() {
    GameManager* gm = GameManager::instance.Get();
    if (gm && gm->playerDied) return;
    if (auto* anim = playerAnim.Get()) anim->Attack01Anim();
}

// The axis value scales the step: 0.5 at speed 2 over 0.02 s moves 0.02.
void PlayerController::Movement(float axis) {
    moveDir = {axis, 0};
    Object().localPosition += moveDir * moveSpeed * Time::DeltaTime();
}

void PlayerController::TouchOverUI() { touchOverUI = UISystem::IsPointerOverUI(); }

void PlayerController::TouchMove() {
    if (!Input::PointerHeld() || touchOverUI) {
        moveDir.x = 0;
        return;
    }
    Camera* cam = Camera::Main();
    if (!cam) return;
    float worldX = cam->ScreenToWorld(Input::PointerPosition()).x;
    // The side is the world's centre line, not the player's own position.
    if (worldX > 0) {
        Object().localPosition.x += moveSpeed * Time::DeltaTime();
        moveDir.x = 1;
    } else if (worldX < 0) {
        Object().localPosition.x -= moveSpeed * Time::DeltaTime();
        moveDir.x = -1;
    }
}

void PlayerController::Stop() {
    // Stop repeats on each frame the player pushes against a bound. Without this test the second
    // call would store 0 as the backup and the player could not move again.
    if (moveSpeed != 0) moveSpeedBU = moveSpeed;
    moveSpeed = 0;
}

void PlayerController::Boundaries() {
    // The move of the frame is already made, so the player may stand up to one step past a bound.
    float x = Object().Position().x;
    if (moveDir.x < 0) {
        if (x <= boundLeft)
            Stop();
        else
            moveSpeed = moveSpeedBU;
    }
    if (moveDir.x > 0) {
        if (x >= boundRight)
            Stop();
        else
            moveSpeed = moveSpeedBU;
    }
}

void PlayerController::Describe(Registry<PlayerController>& r) {
    r.Field("playerAnim", &PlayerController::playerAnim)
        .Field("moveSpeed", &PlayerController::moveSpeed, {0, 100})
        .Field("moveSpeedBU", &PlayerController::moveSpeedBU, {0, 100})
        .Field("moveDir", &PlayerController::moveDir, {-1, 1})
        .Field("keyboard", &PlayerController::keyboard)
        .Field("mobileCtrlType", &PlayerController::mobileCtrlType, {0, 2})
        .Field("controlActive", &PlayerController::controlActive)
        .Field("buttonMoveActive", &PlayerController::buttonMoveActive)
        .Field("buttonMoveLeft", &PlayerController::buttonMoveLeft)
        .Field("touchOverUI", &PlayerController::touchOverUI)
        .Method("SetPlayerSpeed", &PlayerController::SetPlayerSpeed)
        .Method("ButtonCtrl", &PlayerController::ButtonCtrl)
        .Method("ButtonMoveStop", &PlayerController::ButtonMoveStop)
        .Method("Attack01", &PlayerController::Attack01);
}
HARVOK_REGISTER(PlayerController);
