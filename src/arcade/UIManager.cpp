/*
 * Shows the state of the round on the HUD and runs the count-in and the game-over panel. Start
 * finds the texts by path and gathers the life icons; after that Update refreshes only the level,
 * while score and lives change when ScoreCounterUpdate and LifeBar are called. The count-in is a
 * sequence whose id stays in getReady so that StopIntroScreen can cut it short. Its blinking text
 * is a second sequence, which ends through the shared flag bloop.
 */
#include "arcade/UIManager.h"

#include "arcade/GameManager.h"
#include "frontend/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SetActive.h"
#include "platform/core/Singleton.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "services/AudioManager.h"

namespace {
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

std::string LevelName(int level) { return "LEVEL " + std::to_string(level); }

// A missing child, or one without a text component, leaves the screen as it was.
void SetChildText(GameObject& parent, const char* child, const std::string& value) {
    GameObject* o = parent.FindChild(child);
    if (auto* text = o ? o->GetComponent<UIText>() : nullptr) text->text = value;
}
}  // namespace

void UIManager::Awake() {
    // When registration is refused the rest is skipped, so a second copy does not hide the panel
    // of the first.
    if (!RegisterSingleton(instance, this, DuplicatePolicy::RemoveObject)) return;
    if (!lifeBar) Log::Message("Assign lifeBar in UI manager");
    SetActive(GetReadyScreen, false);
}

// The search takes in inactive objects, so a text on a hidden panel can be found as well.
UIText* UIManager::TextAt(const char* path) const {
    GameObject* o = GetEngine().FindIncludingInactive(path);
    return o ? o->GetComponent<UIText>() : nullptr;
}

void UIManager::Start() {
    scoreCounter = TextAt(scoreCounterPath);
    levelCounter = TextAt(levelCounterPath);
    levelBanner = GetEngine().FindIncludingInactive(levelBannerPath);
    ShowLevel();
    // Emptied first, so that handles already in the list do not stand beside the ones gathered
    // below.
    lifePoints.clear();
    // The order of the children becomes the index used by LifeBar, which makes the first child the
    // last icon to go out.
    if (lifeBar)
        for (GameObject* icon : lifeBar->Children())
            if (auto* image = icon->GetComponent<UIImage>()) lifePoints.emplace_back(image);
    LifeBar();
    if (auto* gm = GameManager::instance.Get()) gm->ManageScore();
    SetActive(GOScreem, false);
    GameManager* gm = GameManager::instance.Get();
    SetActive(mobileControls, gm && gm->mobileMode);
    SetActive(skipIntroButton, false);
}

void UIManager::Update() { ShowLevel(); }

// Levels count from 1 on screen. During the pause after a win the round manager already holds the
// next level, which the banner announces under the one just cleared.
void UIManager::ShowLevel() {
    GameManager* gm = GameManager::instance.Get();
    if (!gm) return;
    // With currentLevel 2, shown is 3 and so is playing during normal play. While playerLevelUp is
    // set playing drops to 2, and the banner reads LEVEL 2 CLEARED! with LEVEL 3 as the next.
    const int shown = gm->currentLevel + 1;
    const int playing = gm->playerLevelUp ? shown - 1 : shown;
    if (auto* text = levelCounter.Get()) text->text = LevelName(playing);
    SetActive(levelBanner, gm->playerLevelUp);
    if (!gm->playerLevelUp || !levelBanner) return;
    SetChildText(*levelBanner, "Cleared", LevelName(playing) + " CLEARED!");
    SetChildText(*levelBanner, "Next", LevelName(shown));
}

void UIManager::ScoreCounterUpdate(int newScore) {
    if (auto* text = scoreCounter.Get()) text->text = std::to_string(newScore);
}

// With three lives, icons 0 and 1 are opaque and the others transparent; with one life, or without
// a game manager, none shows. Only the alpha changes, so each icon keeps its colour and its place.
void UIManager::LifeBar() {
    GameManager* gm = GameManager::instance.Get();
    int lives = gm ? gm->playerLives : 0;
    // The bar shows the lives in reserve, not the one in play.
    for (size_t i = 0; i < lifePoints.size(); ++i)
        if (auto* icon = lifePoints[i].Get())
            icon->color = WithAlpha(icon->color, static_cast<int>(i) < lives - 1 ? 1.0f : 0.0f);
}

UIText* UIManager::ReadyText() const {
    GameObject* child = GetReadyScreen ? GetReadyScreen->FindChild("TextReady") : nullptr;
    return child ? child->GetComponent<UIText>() : nullptr;
}

UIImage* UIManager::StartImage() const {
    GameObject* child = GetReadyScreen ? GetReadyScreen->FindChild("IMGStart") : nullptr;
    return child ? child->GetComponent<UIImage>() : nullptr;
}

void UIManager::StartIntroScreen() {
    SetActive(GetReadyScreen, true);
    getReady = StartSequence(GetReadyActive());
}

// Takes about 11 seconds: 1 with text and image hidden, 6 blinking, 3 for the digits and 1 with
// the start image before the panel closes.
Sequence UIManager::GetReadyActive() {
    bloop = true;
    Handle<UIText> text = ReadyText();
    Handle<UIImage> image = StartImage();
    // The image takes the text's colour too, at alpha 0 until its turn comes.
    Color countIn = WithAlpha(text ? text->color : Color{}, 0);
    if (text) text->color = countIn;
    if (image) image->color = countIn;
    co_await Wait(1);
    StartSequence(TextBlink(bloop, text, countIn));
    co_await Wait(6);
    // Cleared before the skip button appears and the digits start, so the blink loop ends and
    // leaves the text's alpha alone.
    bloop = false;
    introSkip = true;
    SetActive(skipIntroButton, true);
    if (text) {
        text->color = WithAlpha(countIn, 1);
        text->text = "3";
    }
    co_await Wait(1);
    if (text) text->text = "2";
    co_await Wait(1);
    if (text) text->text = "1";
    co_await Wait(1);
    SetActive(skipIntroButton, false);
    if (text) text->Object().SetActive(false);
    if (image) image->color = WithAlpha(countIn, 1);
    co_await Wait(1);
    SetActive(GetReadyScreen, false);
}

// _bloop only decides whether the loop is entered. After each blink of one second the member bloop
// is read afresh, so clearing it lets the running blink finish first.
Sequence UIManager::TextBlink(bool _bloop, Handle<UIText> _GR, Color _newColor) {
    co_await NextFrame();
    bool keepGoing = _bloop;
    while (keepGoing) {
        if (_GR) _GR->color = WithAlpha(_newColor, 1);
        co_await Wait(0.5f);
        if (_GR) _GR->color = WithAlpha(_newColor, 0);
        co_await Wait(0.5f);
        keepGoing = bloop;
    }
}

// The skip button shows only once bloop is cleared. A call before that would end the count-in but
// leave the flag set, and with it the blinking.
void UIManager::StopIntroScreen() {
    SetActive(skipIntroButton, false);
    StopSequence(getReady);
    if (auto* text = ReadyText()) text->color = WithAlpha(text->color, 0);
    StartSequence(StartGo());
}

// Stands in for the end of the count-in that was cut off: the start image for one second, then the
// panel closes.
Sequence UIManager::StartGo() {
    co_await NextFrame();
    if (auto* image = StartImage()) image->color = WithAlpha(image->color, 1);
    co_await Wait(1);
    SetActive(GetReadyScreen, false);
}

// The best score comes from the settings store, so a new record must be written there before this
// call to appear. Without a game manager the final score reads 0.
void UIManager::GameOverScreen() {
    SetActive(GOScreem, true);
    GameManager* gm = GameManager::instance.Get();
    if (auto* final = TextAt(finalScorePath)) final->text = std::to_string(gm ? gm->score : 0);
    if (auto* best = TextAt(bestScorePath)) best->text = std::to_string(SettingsStore::Main().GetInt("HighScore"));
}

void UIManager::EndGameButton() {
    if (auto* audio = AudioManager::instance.Get()) audio->StopSound("PlayerLose");
    if (auto* ads = AdsManager::instance.Get(); ads && ads->runAds) ads->ShowAd();
    GetEngine().LoadScene(1);
}

// levelCounter and levelBanner are not registered, since Start finds them by path.
void UIManager::Describe(Registry<UIManager>& r) {
    r.Field("scoreCounter", &UIManager::scoreCounter)
        .Field("lifePoints", &UIManager::lifePoints)
        .Field("lifeBar", &UIManager::lifeBar)
        .Field("GOScreem", &UIManager::GOScreem)
        .Field("mobileControls", &UIManager::mobileControls)
        .Field("GetReadyScreen", &UIManager::GetReadyScreen)
        .Field("skipIntroButton", &UIManager::skipIntroButton)
        .Field("bloop", &UIManager::bloop)
        .Field("introSkip", &UIManager::introSkip)
        .Method("ScoreCounterUpdate", &UIManager::ScoreCounterUpdate)
        .Method("LifeBar", &UIManager::LifeBar)
        .Method("StartIntroScreen", &UIManager::StartIntroScreen)
        .Method("StopIntroScreen", &UIManager::StopIntroScreen)
        .Method("GameOverScreen", &UIManager::GameOverScreen)
        .Method("EndGameButton", &UIManager::EndGameButton);
}
HARVOK_REGISTER(UIManager);
