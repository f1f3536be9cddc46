#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

class Animator;
class SpriteRenderer;

// The last boss of the bonus game: flies side to side near the top and swoops at Harvok now and
// then. Each strike makes it faster and its swoops more frequent, leaves it untouchable for a
// while and releases two chasers; its death ends in the bonus game's ending panel. Before each
// swoop it holds its height for a moment and flashes, and a mark on the pavement shows where the
// swoop comes down.
class Boss03 : public Behaviour {
public:
    TemplateRef minion;
    TemplateRef hitFx;
    TemplateRef deadObj;
    int lives = 5;
    bool goLeft = false;
    bool goDown = false;
    bool gotHit = false;
    float maxRng = 5;
    float swoopTell = 0;
    Handle<GameObject> swoopMark;

    static constexpr float border = 2.75f;
    static constexpr float lowY = 0.5f;
    static constexpr float highY = 2.55f;
    static constexpr float minionX = 2.61f;
    static constexpr float minionY = 3.2f;
    static constexpr float minionSpeed = 2;
    static constexpr uint8_t untouchableAlpha = 75;
    static constexpr float flashPeriod = 0.1f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(const Contact& contact) override;

    static void Describe(Registry<Boss03>& r);

private:
    Sequence AttackTimer();
    void Attack();
    void MoveX();
    void MoveY();
    void GotHit();
    Sequence WhileHit();
    void Spawner();
    void Death();
    Sequence WhileDead();
    void Explosion(Vec2 at);
    void SetColliderEnabled(bool on);
    void SetAlpha(uint8_t alpha);
    Sequence SwoopWarning();
    float SwoopLandingX() const;
    void PlaceMark();

    Handle<SpriteRenderer> sRender;
    Handle<Animator> anim;
    float speed = 1;
    bool moveActive = true;
    bool _dead = false;
    bool holding = false;  // a swoop's warning is showing: it does not descend yet
    float markX = 0;
};
