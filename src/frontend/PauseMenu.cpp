#include "frontend/PauseMenu.h"

#include "frontend/GameSettings.h"
#include "frontend/SettingsScreen.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SetActive.h"
#include "platform/core/Singleton.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "services/AudioManager.h"

void PauseMenu::Awake() {
    SetRunsWhilePaused(true);
    if (!RegisterSingleton(instance, this, DuplicatePolicy::RemoveObject)) return;
    DontDestroyOnLoad();
    SetActive(pauseScreen, false);
    SetActive(settingsScreen, false);
    // Before the other objects of the first scene wake, so that the round's manager sees them;
    // the pause menu lives for the whole run, and so does its following of the settings.
    GameSettings::ApplyAll(this);
}

void PauseMenu::OnDestroy() {
    if (instance.Get() != this || !paused) return;
    GetEngine().SetPaused(false);
    HoldSound(false);
}

PauseMenu* PauseMenu::Live() {
    PauseMenu* live = instance.Get();
    return live ? live : this;
}

bool PauseMenu::InGame() const { return Pausable(GetEngine().ActiveSceneIndex()); }

bool PauseMenu::SettingsOpen() const { return settingsScreen && settingsScreen->ActiveSelf(); }

void PauseMenu::HoldSound(bool hold) {
    if (AudioSystem* audio = AudioSystem::Active(); audio && audio->IsPaused() != hold) audio->Pause(hold);
}

void PauseMenu::Update() {
    if (instance.Get() != this) return;
    bool focusLost = Application::FocusLost();
    if (focusLost && !focusWasLost && InGame()) Pause();
    focusWasLost = focusLost;
    if (paused && !InGame()) {
        Resume();  // the game's scene went away under the panel
    } else if (paused) {
        // Held while open, whatever resumed the game or the sound meanwhile (the window's return).
        if (!GetEngine().IsPaused()) GetEngine().SetPaused(true);
        HoldSound(true);
    }
    if (Input::GetKeyDown("escape")) Escape();
}

void PauseMenu::Escape() {
    PauseMenu* live = Live();
    if (live->SettingsOpen()) {
        live->CloseSettings();
        return;
    }
    if (!live->InGame()) return;
    if (live->paused)
        live->Resume();
    else
        live->Pause();
}

void PauseMenu::Pause() {
    PauseMenu* live = Live();
    if (live != this) return live->Pause();
    // Not over another screen that holds the game (an advertisement).
    if (paused || !InGame() || GetEngine().IsPaused()) return;
    paused = true;
    GetEngine().SetPaused(true);
    HoldSound(true);
    SetActive(pauseScreen, !SettingsOpen());
}

void PauseMenu::Resume() {
    PauseMenu* live = Live();
    if (live != this) return live->Resume();
    SetActive(pauseScreen, false);
    SetActive(settingsScreen, false);
    if (!paused) return;
    paused = false;
    GetEngine().SetPaused(false);
    // Still in the background: the window's return brings the sound back.
    HoldSound(Application::FocusLost());
}

void PauseMenu::OpenSettings() {
    PauseMenu* live = Live();
    if (live != this) return live->OpenSettings();
    SetActive(pauseScreen, false);
    SetActive(settingsScreen, true);
    if (auto* screen = settingsScreen ? settingsScreen->GetComponent<SettingsScreen>() : nullptr) screen->Refresh();
}

void PauseMenu::CloseSettings() {
    PauseMenu* live = Live();
    if (live != this) return live->CloseSettings();
    SetActive(settingsScreen, false);
    SetActive(pauseScreen, paused);
}

void PauseMenu::QuitToMenu() {
    PauseMenu* live = Live();
    if (live != this) return live->QuitToMenu();
    Resume();
    if (AudioManager* audio = AudioManager::instance.Get()) audio->StopAllSound();
    GetEngine().LoadScene(menuScene);
}

void PauseMenu::Describe(Registry<PauseMenu>& r) {
    r.Field("pauseScreen", &PauseMenu::pauseScreen)
        .Field("settingsScreen", &PauseMenu::settingsScreen)
        .Field("paused", &PauseMenu::paused)
        .Method("Pause", &PauseMenu::Pause)
        .Method("Resume", &PauseMenu::Resume)
        .Method("OpenSettings", &PauseMenu::OpenSettings)
        .Method("CloseSettings", &PauseMenu::CloseSettings)
        .Method("QuitToMenu", &PauseMenu::QuitToMenu)
        .Method("Escape", &PauseMenu::Escape);
}
HARVOK_REGISTER(PauseMenu);
