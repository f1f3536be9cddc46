#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

class SpriteRenderer;

// The basic enemy of the bonus game: falls straight down, zig-zags down between two borders, or
// chases Harvok (his ragdoll while he lies passed out), as the spawner's preset on its template
// says. The line's strike kills it and leaves its remains in its colour.
class Enemy01 : public Behaviour {
public:
    TemplateRef _dead;
    TemplateRef _hitFx;
    Handle<GameObject> Target;
    bool changeColor = true;
    bool _fall = false;
    bool _zigZag = false;
    bool _target = false;
    float speed = 2;
    float zigZagSpeed = 2;
    bool _goLeft = false;

    // It goes below the pavement (PavementTop), or below the view where there is none.
    static constexpr float offScreenY = -1.2f;
    static constexpr float zigZagFallSpeed = 1.75f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(const Contact& contact) override;
    void OnCollisionEnter(const Contact& contact) override;

    void ColorSwitch(uint8_t r, uint8_t g, uint8_t b);

    static void Describe(Registry<Enemy01>& r);

private:
    void Fall();
    void ZigZag();
    void ChaseTarget();
    bool OffScreen();
    void DeadColor(GameObject& obj) const;
    void LineContact(const Contact& contact);
    static bool goLeft();
    SpriteRenderer* Sprite() const;

    float borderL = -2.8f;
    float borderR = 2.8f;
    bool showChaseMode = false;
    Vec2 moveDir;
    float goneY = offScreenY;
};
