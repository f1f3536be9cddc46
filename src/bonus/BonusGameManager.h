#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Color32.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

// Runs the bonus game: the scripted opening in which Harvok walks to his drink, drinks and
// passes out; the kill score and the playing flag the rest of the game reads; and the game over
// after his death, with the background tinted red before the game-over screen.
class BonusGameManager : public Behaviour {
public:
    static inline Handle<BonusGameManager> instance;
    static constexpr Color32 tintTarget{152, 39, 39, 255};

    Handle<GameObject> _UI;
    Handle<GameObject> _backGround;
    Handle<GameObject> playerLine;
    int killScore = 0;
    bool gameIsPlaying = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void InitializeStartLevel();
    void GameOverStart();

    static void Describe(Registry<BonusGameManager>& r);

private:
    Sequence WaitStart();
    Sequence GameOver();
    void TintBackground();

    bool bgColorChange = false;
};
