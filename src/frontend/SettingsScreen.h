#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class UIText;

// The settings screen's controls: volume steps and switches that change the game's settings, and
// the labels that show them. The labels follow the settings every frame while the screen is shown.
class SettingsScreen : public Behaviour {
public:
    Handle<UIText> musicValue;
    Handle<UIText> effectsValue;
    Handle<UIText> vibrationValue;
    Handle<UIText> fullscreenValue;
    Handle<UIText> schemeValue;
    Handle<UIText> touchControlsValue;
    Handle<UIText> offlineValue;

    void Awake() override { SetRunsWhilePaused(true); }
    void Update() override { Refresh(); }

    // Steps in per cent, e.g. -10 or 10.
    void MusicVolumeStep(int percent);
    void EffectsVolumeStep(int percent);
    void ToggleVibration();
    void ToggleFullscreen();
    void ToggleScheme();
    void ToggleTouchControls();
    void ToggleOffline();
    void Refresh();

    static void Describe(Registry<SettingsScreen>& r);
};
