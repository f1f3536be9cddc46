#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLoadOperation.h"
#include "platform/core/TemplateRef.h"

// Runs one game of the arcade round: lives, score, level and speeds, the level's start, a death,
// a won level, the reloads of the round between them, and the game over. Survives the reloads it
// makes itself; any other load that takes the round away ends the game.
class GameManager : public Behaviour {
public:
    static inline Handle<GameManager> instance;

    bool mobileMode = false;
    int levelMode = 0;
    float levelStartDuration = 1.5f;
    int score = 0;
    int playerLives = 3;
    bool playerDied = false;
    bool playerLevelUp = false;
    bool roundOver = false;
    bool letsGO = false;
    Handle<GameObject> player;
    int currentLevel = 0;
    int levelUpCounter = 50;
    TemplateRef playerRagdoll;
    bool playerDirLeft = false;

    void Awake() override;
    void Start() override;

    void ManageScore();
    void PlayerWin();
    void PlayerDead();
    void GameOver();
    void ResetLevel();
    void LevelStart();
    void SetLevelActive();
    void SkipCountDown();
    void SetGameSpeed();
    // Told by the player as the round's scene goes. Unless this is a reload of its own or the game is
    // already over, the game has been left (quit to the menu) and the manager goes with the round.
    void RoundUnloading();

    static void Describe(Registry<GameManager>& r);

private:
    Sequence WaitBeforeLevelStart();
    Sequence WaitBeforeReset();
    Sequence LoadNewScene();
    Sequence WaitGameOver();

    void SetPlayerSpeed(float speed);
    float PlayerSpeed() const;
    void SetTemplateSpeed(float speed);
    float TemplateSpeed() const;
    void SetBackgroundSpeed(float speed);
    float BackgroundSpeed() const;
    void SetPlayerAnimBool(const char* name, bool value);
    void SetPlayerAnimatorControl(bool active);

    int roundsCounter = 0;
    bool skip = false;
    SequenceId levelStartSequence;
    std::shared_ptr<SceneLoadOperation> loading;
};
