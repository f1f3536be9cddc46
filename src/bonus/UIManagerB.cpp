/*
 * Switches the bonus game's screens and passes its scores on. Start shows the instructions; the
 * start button then sets the level going and runs two sequences side by side, one waiting for play
 * to begin and one blinking the text, with textBlink as the signal between them. Update copies the
 * drink and kill scores to the counters and the best scores. At the end CalculateEnding works out
 * the verdict after a pause, and ContinueButton hands it to the spawner through bad.
 */
#include "bonus/UIManagerB.h"

#include <string>

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "enemies/SpawnEnemy.h"
#include "frontend/AdsManager.h"
#include "frontend/HighScoreManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/ui/UIText.h"
#include "services/AudioManager.h"

namespace {
// Displays are optional: an empty handle is skipped, so a scene without one of them still works.
void SetActive(const Handle<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(const Handle<UIText>& text, int value) {
    if (auto* t = text.Get()) t->text = std::to_string(value);
}

// Without a manager the answer is no, which keeps ShowScoreDelay waiting.
bool GameIsPlaying() {
    auto* gm = BonusGameManager::instance.Get();
    return gm && gm->gameIsPlaying;
}
}  // namespace

void UIManagerB::Awake() { RegisterSingleton(instance, this, DuplicatePolicy::RemoveBehaviour); }

// Sets each display outright, so the opening does not depend on which ones the scene was saved
// with switched on.
void UIManagerB::Start() {
    SetActive(gameOverDisplay, false);
    SetActive(scoreDisplay, false);
    SetActive(InstructionDisplay, true);
    ShowInfoText(false);
    SetActive(inGameDisplay, true);
    SetActive(GoodEnd, false);
    SetActive(BadEnd, false);
    SetActive(continueButton, false);
    SetActive(CongratsDisplay, false);
}

void UIManagerB::Update() {
    // Asks whether the display exists, not whether it is shown: the counters are also kept up to
    // date while it is hidden.
    if (!scoreDisplay) return;
    UpdateDrinkScoreUI();
    UpdateKillScore();
}

// Reported every frame, so that the best scores see every value the scores pass through.
void UIManagerB::UpdateDrinkScoreUI() {
    HarvokCtrl* harvok = HarvokCtrl::instance.Get();
    // While he is not drinking, the counter keeps the last number written to it.
    if (!harvok || !harvok->drink) return;
    SetText(drinkScore, harvok->drinkPoints);
    if (auto* best = HighScoreManager::instance.Get()) best->HighDrinkScore(harvok->drinkPoints);
}

void UIManagerB::UpdateKillScore() {
    BonusGameManager* gm = BonusGameManager::instance.Get();
    if (!gm) return;
    SetText(killScore, gm->killScore);
    if (auto* best = HighScoreManager::instance.Get()) best->HighKillScore(gm->killScore);
}

void UIManagerB::ShowInfoText(bool shown) {
    if (auto* t = infoText.Get()) t->Object().SetActive(shown);
}

// Only the alpha differs between calls in a blink, so the text vanishes and returns without losing
// its colour or being deactivated.
void UIManagerB::SetInfoColour(Color c, float alpha) {
    if (auto* t = infoText.Get()) t->color = {c.r, c.g, c.b, alpha};
}

// ---- The opening ----

void UIManagerB::InstructionStartButton() {
    SetActive(InstructionDisplay, false);
    if (auto* gm = BonusGameManager::instance.Get()) gm->InitializeStartLevel();
    StartSequence(ShowScoreDelay());
    ShowInfoText(true);
    if (auto* t = infoText.Get()) t->text = "Get Ready";
    // Must be set before InfoBlink reaches its first check, or the blinking would end after one
    // round.
    textBlink = true;
    StartSequence(InfoBlink());
}

Sequence UIManagerB::ShowScoreDelay() {
    // The button handler sets the text and textBlink after it starts this sequence. Waiting a
    // frame keeps those settings ahead of the ones made below, even if play has already begun.
    co_await NextFrame();
    while (!GameIsPlaying()) co_await Wait(0.01f);
    SetActive(scoreDisplay, true);
    // Only asks the blink to stop. InfoBlink notices at its next check, so "START!!!" may still
    // blink out once.
    textBlink = false;
    if (auto* t = infoText.Get()) t->text = "START!!!";
    co_await Wait(1.5f);
    ShowInfoText(false);
}

Sequence UIManagerB::InfoBlink() {
    Color c = infoText ? infoText->color : Color{};
    SetInfoColour(c, 1);
    co_await Wait(1);
    while (true) {
        SetInfoColour(c, 0);
        co_await Wait(0.5f);
        SetInfoColour(c, 1);
        // Checked just after the text is made visible again, so the blink cannot end on a hidden
        // text. A round lasts 1.5 s: half a second hidden, one second shown.
        if (!textBlink) co_return;
        co_await Wait(1);
    }
}

// ---- Game over ----

// The ending panel may still be up (play goes on behind it): the game-over screen takes its place.
void UIManagerB::GameOverScreenActive() {
    SetActive(CongratsDisplay, false);
    SetActive(continueButton, false);
    SetActive(gameOverDisplay, true);
}

// The common way out for both buttons, which differ only in the scene number. Sound is stopped
// first, before an ad is shown or the scene changes, and the ad depends on runAds.
void UIManagerB::LeaveFor(int scene) {
    if (auto* audio = AudioManager::instance.Get()) audio->StopAllSound();
    if (auto* ads = AdsManager::instance.Get(); ads && ads->runAds) ads->ShowAd();
    GetEngine().LoadScene(scene);
}

void UIManagerB::RetryButton() { LeaveFor(3); }

void UIManagerB::QuitButton() { LeaveFor(1); }

// ---- The ending ----

void UIManagerB::CalculateEnding() {
    // The points appear at once, while the verdict follows after the wait in CalculateEndWait.
    if (auto* harvok = HarvokCtrl::instance.Get()) SetText(DrinkResult, harvok->drinkPoints);
    StartSequence(CalculateEndWait());
}

Sequence UIManagerB::CalculateEndWait() {
    co_await Wait(1.5f);
    // Read again: points earned during the wait count for the verdict.
    HarvokCtrl* harvok = HarvokCtrl::instance.Get();
    // 500 points are enough and 499 are not. If Harvok no longer exists, the ending is the bad
    // one.
    bool good = harvok && harvok->drinkPoints >= goodEndingPoints;
    SetActive(GoodEnd, good);
    SetActive(BadEnd, !good);
    if (!good) bad = true;
    // Shown last, so that bad is settled before the player can press it.
    SetActive(continueButton, true);
}

void UIManagerB::ContinueButton() {
    // The panel closes even when there is no spawner to tell.
    SetActive(CongratsDisplay, false);
    SpawnEnemy* spawner = SpawnEnemy::instance.Get();
    if (!spawner) return;
    // Clears the spawner's boss mode, and badEnding is raised only after a bad verdict; a good one
    // leaves that flag untouched.
    spawner->bossMode = false;
    if (bad) spawner->badEnding = true;
}

void UIManagerB::Describe(Registry<UIManagerB>& r) {
    r.Field("scoreDisplay", &UIManagerB::scoreDisplay)
        .Field("InstructionDisplay", &UIManagerB::InstructionDisplay)
        .Field("inGameDisplay", &UIManagerB::inGameDisplay)
        .Field("gameOverDisplay", &UIManagerB::gameOverDisplay)
        .Field("CongratsDisplay", &UIManagerB::CongratsDisplay)
        .Field("GoodEnd", &UIManagerB::GoodEnd)
        .Field("BadEnd", &UIManagerB::BadEnd)
        .Field("drinkScore", &UIManagerB::drinkScore)
        .Field("killScore", &UIManagerB::killScore)
        .Field("infoText", &UIManagerB::infoText)
        .Field("DrinkResult", &UIManagerB::DrinkResult)
        .Field("textBlink", &UIManagerB::textBlink)
        .Field("bad", &UIManagerB::bad)
        .Field("continueButton", &UIManagerB::continueButton)
        .Method("InstructionStartButton", &UIManagerB::InstructionStartButton)
        .Method("RetryButton", &UIManagerB::RetryButton)
        .Method("QuitButton", &UIManagerB::QuitButton)
        .Method("ContinueButton", &UIManagerB::ContinueButton)
        .Method("GameOverScreenActive", &UIManagerB::GameOverScreenActive)
        .Method("CalculateEnding", &UIManagerB::CalculateEnding);
}
HARVOK_REGISTER(UIManagerB);
