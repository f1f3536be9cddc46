#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

class Animator;
class Rigidbody;

// The second boss of the bonus game: a body that drops and bounces around the screen. Each strike
// of the line costs it a life and knocks it away from the line; it is put back at the top when it
// leaves the play area.
class Boss02 : public Behaviour {
public:
    Handle<GameObject> hitBox;
    TemplateRef blood;
    int lives = 3;
    bool outOfBounds = false;
    bool bornIntro = false;

    static constexpr float minY = -0.6f;
    static constexpr float maxY = 3.5f;
    static constexpr float border = 3.5f;
    static constexpr float recoverRange = 2.45f;
    static constexpr float recoverY = 2.8f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Contact& contact) override;

    static void Describe(Registry<Boss02>& r);

private:
    Sequence Born();
    Sequence Invinsible();
    Sequence waitDeath();
    void Death();
    void KnockBack(const GameObject& from);
    void RecoverOffScreen();
    void ShowHitBox(bool shown);

    Handle<Animator> anim;
    Handle<Rigidbody> rb;
    bool gotHit = false;
    float receiveForse = 3;
};
