#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

class Animator;
class BoxCollider;
class SpriteRenderer;

// The robot of the last levels of the bonus game: walks along the ground from one side to the
// other. Struck by the line it stops, plays its hit animation, and half a second later leaves its
// remains and scores the kill.
class Robo01 : public Behaviour {
public:
    TemplateRef deadspawn;
    TemplateRef hitFx;
    bool left = false;

    static constexpr float border = 5;
    static constexpr float hitFxY = 0.68f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(const Contact& contact) override;
    void OnCollisionEnter(const Contact& contact) override;

    static void Describe(Registry<Robo01>& r);

private:
    void Move();
    bool OutOfBounds();
    void LineContact(const Contact& contact);
    void Dead();
    Sequence StartDeath();

    Handle<Animator> anim;
    Handle<SpriteRenderer> sRender;
    Handle<BoxCollider> col2d;
    float speed = 1;
    bool moveOn = true;
};
