#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

// The pause panel of the arcade round and the bonus game, opened with Escape (the phone's back
// key) or when the window loses focus, and the way into the settings screen, from the pause panel
// or the main menu. While paused, game time and sound stand still. Kept for the whole run; it
// applies the stored settings as it wakes in the first scene.
class PauseMenu : public Behaviour {
public:
    static inline Handle<PauseMenu> instance;
    static constexpr int menuScene = 1;

    Handle<GameObject> pauseScreen;
    Handle<GameObject> settingsScreen;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Each call reaches the kept menu, whichever instance a button found.
    void Pause();
    void Resume();
    void OpenSettings();
    void CloseSettings();
    // Unpauses, stops the sound and loads the main menu; a running game ends as its round goes.
    void QuitToMenu();
    // What Escape does: closes the settings, or pauses and resumes in a game.
    void Escape();

    bool IsPaused() const { return paused; }
    bool SettingsOpen() const;
    // The arcade round and the bonus game pause; the intro and the menu do not.
    static bool Pausable(int sceneIndex) { return sceneIndex == 2 || sceneIndex == 3; }

    static void Describe(Registry<PauseMenu>& r);

private:
    // The kept menu when this is a newcomer about to go.
    PauseMenu* Live();
    bool InGame() const;
    static void HoldSound(bool hold);

    bool paused = false;
    bool focusWasLost = false;
};
