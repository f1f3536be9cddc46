#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

// Moves one projectile diagonally down and removes it at the ground, at a death or at a win; the
// one that struck the player stays stuck and shows its hit effect.
class ProjArrow : public Behaviour {
public:
    TemplateRef hitFX;
    float moveSpeed = 1;
    Vec2 moveDir{-1, -1.5f};
    bool bingo = false;

    static constexpr float groundY = -0.2f;

    void Awake() override;
    void Update() override;
    void Move();
    void DestroyObj();

    static void Describe(Registry<ProjArrow>& r);

private:
    Sequence ArrowPenetrate();
};
