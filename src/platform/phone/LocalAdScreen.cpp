/*
 * Runs a full-screen test ad as a small state machine driven by Update. A pending show taken from
 * LocalAdvertising leads to ShowAd, which saves the pause state of game and sound before pausing
 * both. Each later Update renews those pauses and refreshes the countdown. CloseAd ends the ad
 * once the wait is over, and EndAd puts the saved states back.
 */
#include "platform/phone/LocalAdScreen.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/SetActive.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/phone/LocalAdvertising.h"
#include "platform/phone/LocalScreen.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"

namespace {
constexpr Color closeReady{1, 1, 1, 1};
constexpr Color closeWaiting{0.45f, 0.45f, 0.5f, 1};
}  // namespace

void LocalAdScreen::Awake() {
    if (!LocalScreen::Keep(instance, this)) return;
    SetActive(adScreen, false);
}

void LocalAdScreen::OnDestroy() {
    // A duplicate that Keep turned away must not end the ad of the registered screen. EndAd runs
    // directly here, skipping the wait, so the game is not left paused.
    if (instance.Get() == this && adShowing) EndAd();
}

void LocalAdScreen::Update() {
    auto* ads = GetEngine().GetSystem<LocalAdvertising>();
    // TakePendingShow comes before the adShowing test, so a request made during an ad is used up
    // and does not start a second one afterwards.
    if (ads && ads->TakePendingShow() && !adShowing) ShowAd();
    if (!adShowing) return;
    // Held paused while showing, whatever else resumed the game or the sound meanwhile.
    if (!GetEngine().IsPaused()) GetEngine().SetPaused(true);
    if (auto* audio = AudioSystem::Active(); audio && !audio->IsPaused()) audio->Pause(true);
    UpdateAdCountdown();
    if (Input::GetKeyDown("escape")) {
        // Noted before CloseAd clears adShowing, so HoldsBackKey stays true for the rest of this
        // frame and one key press does not also close a screen below.
        backKeyFrame = Time::FrameCount();
        CloseAd();
    }
}

bool LocalAdScreen::HoldsBackKey() const { return adShowing || backKeyFrame == Time::FrameCount(); }

void LocalAdScreen::ShowAd() {
    adShowing = true;
    adShownAt = Clock::RealSeconds();
    adScene = GetEngine().ActiveSceneIndex();
    // Both earlier states must be read before the pauses below overwrite them.
    pausedBefore = GetEngine().IsPaused();
    auto* audio = AudioSystem::Active();
    soundPausedBefore = audio && audio->IsPaused();
    GetEngine().SetPaused(true);
    if (audio) audio->Pause(true);
    SetActive(adScreen, true);
    UpdateAdCountdown();
}

bool LocalAdScreen::AdCanClose() const { return adShowing && Clock::RealSeconds() - adShownAt >= adSeconds; }

void LocalAdScreen::UpdateAdCountdown() {
    bool ready = AdCanClose();
    // Rounded up: with adSeconds 3, 0.4 s elapsed leaves 2.6 and shows 3, while 2.5 s elapsed
    // shows 1. At 3 s the ready texts replace the number.
    int left = static_cast<int>(std::ceil(adSeconds - (Clock::RealSeconds() - adShownAt)));
    LocalScreen::SetText(
        adCountdown, ready ? "You can close this ad now" : "You can close this ad in " + std::to_string(left) + " s");
    if (UIButton* close = adClose.Get()) {
        close->interactable = ready;
        close->normalColor = ready ? closeReady : closeWaiting;
        LocalScreen::SetText(&close->Object(), "Label", ready ? "CLOSE  X" : "WAIT " + std::to_string(left));
    }
}

void LocalAdScreen::CloseAd() {
    if (AdCanClose()) EndAd();
}

void LocalAdScreen::EndAd() {
    adShowing = false;
    SetActive(adScreen, false);
    // A pause from before the ad stays only while its scene does.
    GetEngine().SetPaused(pausedBefore && adScene == GetEngine().ActiveSceneIndex());
    if (auto* audio = AudioSystem::Active()) audio->Pause(soundPausedBefore);
}

void LocalAdScreen::Describe(Registry<LocalAdScreen>& r) {
    r.Field("adScreen", &LocalAdScreen::adScreen)
        .Field("adCountdown", &LocalAdScreen::adCountdown)
        .Field("adClose", &LocalAdScreen::adClose)
        .Field("adSeconds", &LocalAdScreen::adSeconds, {0, 60})
        .Method("CloseAd", &LocalAdScreen::CloseAd);
}
HARVOK_REGISTER(LocalAdScreen);
