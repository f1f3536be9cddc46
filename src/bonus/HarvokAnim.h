#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class Animator;
class SpriteRenderer;

// Harvok's walk and drink animation parameters and the way his sprite faces.
class HarvokAnim : public Behaviour {
public:
    static inline Handle<HarvokAnim> instance;

    int _moveDir = 0;
    bool isMoving = false;
    bool faceLeft = false;

    void Awake() override;
    void Update() override;

    void DrinkAnim();
    void Flip(bool active);

    static void Describe(Registry<HarvokAnim>& r);

private:
    void Walk();

    Handle<Animator> anim;
    Handle<SpriteRenderer> sRenderer;
    Vec2 prevPos;
};
