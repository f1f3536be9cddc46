#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class UIText;

// The bonus game's screens: the instruction screen, the blinking "Get Ready" and "START!!!" of
// the opening, the drink and kill counters (handed to the best scores every frame), the
// game-over screen with retry and quit, and the ending panel after the last boss.
class UIManagerB : public Behaviour {
public:
    static inline Handle<UIManagerB> instance;
    static constexpr int goodEndingPoints = 500;

    Handle<GameObject> scoreDisplay;
    Handle<GameObject> InstructionDisplay;
    Handle<GameObject> inGameDisplay;
    Handle<GameObject> gameOverDisplay;
    Handle<GameObject> CongratsDisplay;
    Handle<GameObject> GoodEnd;
    Handle<GameObject> BadEnd;
    Handle<UIText> drinkScore;
    Handle<UIText> killScore;
    Handle<UIText> infoText;
    Handle<UIText> DrinkResult;
    Handle<GameObject> continueButton;

    void Awake() override;
    void Start() override;
    void Update() override;

    void InstructionStartButton();
    void RetryButton();
    void QuitButton();
    void ContinueButton();
    void GameOverScreenActive();
    void CalculateEnding();

    static void Describe(Registry<UIManagerB>& r);

private:
    void UpdateDrinkScoreUI();
    void UpdateKillScore();
    void LeaveFor(int scene);
    void ShowInfoText(bool shown);
    void SetInfoColour(Color c, float alpha);

    Sequence ShowScoreDelay();
    Sequence InfoBlink();
    Sequence CalculateEndWait();

    bool textBlink = false;
    bool bad = false;
};
