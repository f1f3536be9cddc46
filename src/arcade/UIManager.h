#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class UIText;
class UIImage;

// The arcade round's HUD: score counter, level, life bar, the count-in with its skip control, the
// banner of a won level, the on-screen controls of mobile mode and the game-over screen with the
// final and the best score.
class UIManager : public Behaviour {
public:
    static inline Handle<UIManager> instance;
    static constexpr const char* scoreCounterPath = "_UIManager/HUD/InGame/ScoreCounter";
    static constexpr const char* levelCounterPath = "_UIManager/HUD/InGame/LevelCounter";
    static constexpr const char* levelBannerPath = "_UIManager/HUD/LevelBanner";
    static constexpr const char* finalScorePath = "_UIManager/HUD/GameOver/FinalScore/Value";
    static constexpr const char* bestScorePath = "_UIManager/HUD/GameOver/BestScore/Value";

    std::vector<Handle<UIImage>> lifePoints;
    Handle<GameObject> lifeBar;
    Handle<GameObject> GOScreem;
    Handle<GameObject> mobileControls;
    Handle<GameObject> GetReadyScreen;
    Handle<GameObject> skipIntroButton;
    bool introSkip = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ScoreCounterUpdate(int newScore);
    void LifeBar();
    void StartIntroScreen();
    void StopIntroScreen();
    void GameOverScreen();
    void EndGameButton();

    static void Describe(Registry<UIManager>& r);

private:
    Sequence GetReadyActive();
    Sequence TextBlink(bool _bloop, Handle<UIText> _GR, Color _newColor);
    Sequence StartGo();
    UIText* ReadyText() const;
    UIImage* StartImage() const;
    UIText* TextAt(const char* path) const;
    void ShowLevel();

    Handle<UIText> scoreCounter;
    Handle<UIText> levelCounter;
    Handle<GameObject> levelBanner;
    bool bloop = false;
    SequenceId getReady;
};
