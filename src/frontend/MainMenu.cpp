/*
 * Runs the main menu: it shows the stored best score, switches between screens, and loads scene 2
 * or 3 for the two games. Sub-screens are shown and hidden through their Canvas while their
 * objects stay active. Beside the buttons, a sequence started in Start polls the game services
 * until the player is signed in, then posts the three stored bests once and ends.
 */
#include "frontend/MainMenu.h"

#include "frontend/AchievementManager.h"
#include "frontend/PlayService.h"
#include "frontend/ShareScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/SetActive.h"
#include "platform/core/Singleton.h"
#include "platform/device/Application.h"
#include "platform/phone/GameServices.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIText.h"

namespace {
// Gives null for an empty handle as well as for a screen without a Canvas, so Shown answers false
// and Show does nothing in both cases.
Canvas* CanvasOf(const Handle<GameObject>& screen) { return screen ? screen->GetComponent<Canvas>() : nullptr; }
bool Shown(const Handle<GameObject>& screen) {
    Canvas* c = CanvasOf(screen);
    return c && c->IsEnabled();
}
void Show(const Handle<GameObject>& screen, bool on) {
    if (Canvas* c = CanvasOf(screen)) c->SetEnabled(on);
}
}  // namespace

void MainMenu::Awake() { RegisterSingleton(instance, this, DuplicatePolicy::RemoveBehaviour); }

void MainMenu::Start() {
    SetActive(MainMenuScreen, true);
    // The hidden screens stay active so that their behaviours exist while they are not shown.
    SetActive(BonusScreen, true);
    // Activating first and then disabling just the Canvas keeps the screen invisible while its
    // object stays active. Deactivating the object instead would defeat this.
    Show(BonusScreen, false);
    SetActive(shareScreen, true);
    Show(shareScreen, false);
    if (auto* label = highScore.Get())
        label->text = "High score: " + std::to_string(SettingsStore::Main().GetInt("HighScore"));
    StartSequence(WaitFrame());
}

Sequence MainMenu::WaitFrame() {
    for (;;) {
        co_await NextFrame();
        if (GameServices::Current().IsSignedIn()) {
            if (auto* ps = PlayService::instance.Get()) {
                auto& store = SettingsStore::Main();
                // The second argument selects the leaderboard: 0 for the high score, 1 for drink
                // points, 2 for kills. The order must agree with PlayService::ScoreToLB.
                ps->ScoreToLB(store.GetInt("HighScore"), 0);
                ps->ScoreToLB(store.GetInt("DrinkHighScore"), 1);
                ps->ScoreToLB(store.GetInt("KillHighScore"), 2);
            }
            _online = true;
            co_return;
        }
        // While signed out, the check repeats about once a second rather than each frame.
        co_await Wait(1);
        // If _online was set from elsewhere during the wait, the sequence ends without posting.
        if (_online) co_return;
    }
}

void MainMenu::PlayButton() {
    GetEngine().LoadScene(2);
    // Sent on each press of the button, not just the first; this class keeps no record of it.
    if (auto* a = AchievementManager::instance.Get()) a->UnlockClassicAchieve();
}

void MainMenu::BonusScreenButton() { GetEngine().LoadScene(3); }

void MainMenu::ReturnButton() {
    // The main screen comes back first, then at most one sub-screen is hidden, the bonus screen
    // taking precedence over the share screen.
    Show(MainMenuScreen, true);
    if (Shown(BonusScreen))
        Show(BonusScreen, false);
    else if (Shown(shareScreen))
        Show(shareScreen, false);
}

void MainMenu::shareScreenButton() {
    Show(MainMenuScreen, false);
    Show(shareScreen, true);
    if (auto* share = ShareScreen::instance.Get()) share->SetShareScreen();
}

void MainMenu::QuitButton() { Application::Quit(); }

// Clears the whole main store, not just the bests: stored settings such as the volumes and the
// AdCount of AdsManager go too.
void MainMenu::PPDelete() { SettingsStore::Main().DeleteAll(); }

void MainMenu::ShowErrorLogin() {
    // Without a panel the flag stays false, so errorDisplay is not raised for an error that cannot
    // be seen.
    if (!ErrorLogin) return;
    errorDisplay = true;
    ErrorLogin->SetActive(true);
}

void MainMenu::CloseErrorLogin() {
    errorDisplay = false;
    SetActive(ErrorLogin, false);
}

void MainMenu::Describe(Registry<MainMenu>& r) {
    r.Field("highScore", &MainMenu::highScore)
        .Field("ErrorLogin", &MainMenu::ErrorLogin)
        .Field("MainMenuScreen", &MainMenu::MainMenuScreen)
        .Field("BonusScreen", &MainMenu::BonusScreen)
        .Field("shareScreen", &MainMenu::shareScreen)
        .Field("_online", &MainMenu::_online)
        .Field("errorDisplay", &MainMenu::errorDisplay)
        .Method("PlayButton", &MainMenu::PlayButton)
        .Method("BonusScreenButton", &MainMenu::BonusScreenButton)
        .Method("ReturnButton", &MainMenu::ReturnButton)
        .Method("shareScreenButton", &MainMenu::shareScreenButton)
        .Method("QuitButton", &MainMenu::QuitButton)
        .Method("PPDelete", &MainMenu::PPDelete)
        .Method("ShowErrorLogin", &MainMenu::ShowErrorLogin)
        .Method("CloseErrorLogin", &MainMenu::CloseErrorLogin);
}
HARVOK_REGISTER(MainMenu);
