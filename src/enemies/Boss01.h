#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Color32.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

class Animator;
class BoxCollider;
class SpriteRenderer;

// The first boss of the bonus game, met three times at rising difficulty: runs from side to side
// near the top, drops projectiles onto Harvok in single shots or running bursts, and at higher
// difficulty raises a shield that keeps the line's strikes off.
class Boss01 : public Behaviour {
public:
    Handle<BoxCollider> hitBox;
    Handle<GameObject> shield;
    TemplateRef fx;
    TemplateRef fxSparks;
    TemplateRef projectile1;
    int difficultyLvl = 1;
    int lives = 3;
    float speed = 1;
    bool shieldOn = false;
    bool agressiveBegin = false;
    bool _load = false;
    bool isAttacking = false;

    static constexpr float border = 2.75f;
    static constexpr float jumpRange = 2.8f;
    static constexpr float dropBelow = 0.66f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(const Contact& contact) override;

    static void Describe(Registry<Boss01>& r);

private:
    Sequence BossStartUp();
    void ColorChange(int _level);
    void Move();
    void AttackLoader();
    Sequence ALoad(float t);
    void Attack01();
    Sequence WhileAttack01();
    void Attack02();
    Sequence WhileAttack02();
    void Shield(bool active);
    void callShield();
    Sequence tempShield(float t);
    void GotHit();
    Sequence WhileHit();
    void Death();
    Sequence WhileDead();

    // The difficulty's entries of the table: Attack02's odds, the two first waits, the shields.
    bool DrawAttack02() const;
    float Attack01Wait() const;
    float Attack02Wait() const;
    void ShieldAfterAttack01();
    void ShieldAfterHit();
    void DropProjectile();
    void SetAnimBool(const char* name, bool value);
    void SetHitBoxTrigger(bool trigger);
    void Redden();
    SpriteRenderer* Sprite() const;

    Handle<Animator> anim;
    Color32 newColor;
    bool _move = false;
    bool goLeft = false;
    bool _dead = false;
    bool gotHit = false;
    int attType = 0;
    // The attack under way, which the killing hit ends.
    SequenceId attackRun;
};
