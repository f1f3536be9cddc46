#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class UIText;

// The main menu: best score, the way into either game, its sub-screens (main, bonus, share), the
// sign-in error panel, and the leaderboard post once the player is signed in.
class MainMenu : public Behaviour {
public:
    static inline Handle<MainMenu> instance;

    Handle<UIText> highScore;
    Handle<GameObject> ErrorLogin;
    Handle<GameObject> MainMenuScreen;
    Handle<GameObject> BonusScreen;
    Handle<GameObject> shareScreen;
    bool _online = false;
    bool errorDisplay = false;

    void Awake() override;
    void Start() override;

    void PlayButton();
    void BonusScreenButton();
    void ReturnButton();
    void shareScreenButton();
    void QuitButton();
    void PPDelete();
    void ShowErrorLogin();
    void CloseErrorLogin();

    static void Describe(Registry<MainMenu>& r);

private:
    Sequence WaitFrame();
};
