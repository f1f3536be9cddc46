#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

class BoxCollider;
class PassOutBar;

// Harvok, the drinker of the bonus game: walks, fetches his drink, paces while he drinks and
// earns the drink points, passes out as a ragdoll, and wakes once the player's line has held him
// up long enough. While he lies there it runs the get-up count, the neglect refill and the death
// countdown; his death breaks the ragdoll apart and ends the game.
class HarvokCtrl : public Behaviour {
public:
    static inline Handle<HarvokCtrl> instance;

    Handle<GameObject> harvokRender;
    TemplateRef ragDoll;
    TemplateRef blood;
    Handle<PassOutBar> passOutBar;
    float speed = 1;
    int moveDir = 0;
    int setMoveDir = 0;
    bool drink = false;
    bool _patrol = false;
    bool _passOut = false;
    bool _isDead = false;
    bool dead = false;
    bool drinkForRag = false;
    bool callTimer = false;
    bool TimerIsActive = false;
    float timeScore = 30;
    float timeStep = 1;
    bool timerPause = false;
    bool neglectTrigger = false;
    bool neglectActive = false;
    bool deathTimerActive = false;
    float maxDeathTime = 15;
    bool nearDeath = false;
    float drinkTime = 30;
    float _passOutTimer = 0;
    int drinkPoints = 0;

    static constexpr float walkBorder = 2.5f;
    static constexpr float headDownHeight = 0.5f;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(const Contact& contact) override;
    void OnCollisionEnter(const Contact& contact) override;

    void Move(int dir);
    void Patrol();
    void Drink();
    void PassOut();
    void WakeUpDone();
    void Death();
    void ActivateNeglectTimer();

    // The ragdoll copy now in the scene, or null while he stands.
    GameObject* Ragdoll() const { return newRag.Get(); }

    static void Describe(Registry<HarvokCtrl>& r);

private:
    void MakeRagdoll();
    GameObject* Piece(const char* name) const;
    void PassedOutFrame();
    float CalculateAngle(const GameObject* go) const;
    void GetUpTimer();
    void NeglectTimer();
    void DeathCountTimer();
    void SetTimeStep(float tilt);
    void EnemyContact(const Contact& contact);
    void BreakPiece(GameObject& piece);

    Sequence WaitAfterWakeUp();
    Sequence GetDrink();
    Sequence DrinkTimer(float _time);
    Sequence DrinkPointsScore();
    Sequence WaitNeglectTimer();
    Sequence HarvokExplode();

    Handle<GameObject> newRag;
    Handle<BoxCollider> hitBox;
    bool goLeft = false;
    float rightBorder = 2.1f;
    float standUpScore = 0;
    int drinkAmount = 0;
};
