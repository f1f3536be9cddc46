#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Color32.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

class Animator;

// The second basic enemy of the bonus game. A sweeper (type 0) moves as its template says, side
// to side and down; a diver (type 1) patrols high up, counts its passes over Harvok and after a
// drawn number of them dives straight onto him, then climbs back to its patrol height.
class Enemy02 : public Behaviour {
public:
    int unitType = 0;
    TemplateRef hitFx;
    Handle<GameObject> target;
    float tSpot = 0;
    bool spotted = false;
    int spotCount = 0;
    int attackCounter = 0;
    float speedY = 1;
    float speedX = 1;
    bool moveY = false;
    bool moveX = false;

    static constexpr float border = 2.8f;
    static constexpr float recoverY = 0.5f;
    // It goes below the pavement (PavementTop), or half a unit under the ground where there is none.
    static constexpr float outOfBoundsY = -0.5f;
    static constexpr Color32 diverColor{255, 0, 255, 255};
    static constexpr Color32 sweeperColor{0, 0, 255, 255};

    void Start() override;
    void Update() override;
    void OnTriggerEnter(const Contact& contact) override;
    void OnCollisionEnter(const Contact& contact) override;

    static void Describe(Registry<Enemy02>& r);

private:
    void Fall();
    void FlyUp();
    void ZigZag();
    void DetermineTarget();
    void ScanTarget();
    void AttackLoop();
    void Attack();
    void Recover();
    bool OutOfBounds();
    void SetAnimBool(const char* name, bool value);
    void LineContact(const Contact& contact);
    Sequence waitDead();

    Handle<Animator> anim;
    Color32 newColor;
    bool targetPassOut = false;
    bool isAttacking = false;
    bool isRecovering = false;
    float limitY = 0;
    float goneY = outOfBoundsY;
    bool _goLeft = false;
};
