#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

class Animator;
class Rigidbody;
class SpriteRenderer;

// The second boss of the bonus game: a body that drops and bounces around the screen. Each strike
// of the line costs it a life and knocks it away from the line; it is put back at the top when it
// leaves the play area. Its shadow on the pavement shows where it comes down; its entrance slides
// aside off a Harvok lying under it, and it bounces off the top of the view and the HUD's plates.
class Boss02 : public Behaviour {
public:
    Handle<GameObject> hitBox;
    TemplateRef blood;
    int lives = 3;
    bool outOfBounds = false;
    bool bornIntro = false;
    Handle<GameObject> shadow;
    bool keepInView = false;

    static constexpr float minY = -0.6f;
    static constexpr float maxY = 3.5f;
    static constexpr float border = 3.5f;
    static constexpr float recoverRange = 2.45f;
    static constexpr float recoverY = 2.8f;
    // Where the entrance may slide to: at its height the blob stays clear of the HUD's plates.
    static constexpr float slideRange = 1.8f;
    static constexpr float slideSpeed = 2.5f;
    // How far beyond its hit part a drop must miss a lying Harvok.
    static constexpr float dropMargin = 0.25f;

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
    void StopBouncing();
    void ShowHitBox(bool shown);
    Sequence SlideAside();
    float ClearDropX(float x) const;
    void StayInView();
    void PlaceShadow();

    Handle<Animator> anim;
    Handle<Rigidbody> rb;
    bool gotHit = false;
    float receiveForse = 3;
};
