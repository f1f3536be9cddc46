/*
 * Connects the settings controls to GameSettings, which holds the values; this component keeps no
 * copy of its own. Each control reads the current value, writes the changed one and calls Refresh,
 * which reads everything back into the labels. The labels therefore show what GameSettings
 * reports, not what was asked for. Since Update refreshes too, changes made elsewhere also appear
 * while the screen is shown.
 */
#include "frontend/SettingsScreen.h"

#include <algorithm>
#include <string>

#include "frontend/GameSettings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIText.h"

namespace {
void Show(const Handle<UIText>& label, const std::string& value) {
    // Only a new value is set, so that the text is not laid out again every frame.
    if (UIText* text = label.Get(); text && text->text != value) text->text = value;
}
std::string Percent(int value) { return std::to_string(value) + " %"; }
std::string OnOff(bool on) { return on ? "ON" : "OFF"; }
// A step of any size stays within the volume's range, with no overflow on the way.
int Stepped(int volume, int percent) { return volume + std::clamp(percent, -100, 100); }
}  // namespace

// A negative step lowers the volume. The setter gets the plain sum, for example 40 for a step of
// -10 from 50, and the label then shows the value read back. A step of 1000 counts as 100.
void SettingsScreen::MusicVolumeStep(int percent) {
    GameSettings::SetMusicVolume(Stepped(GameSettings::MusicVolume(), percent));
    Refresh();
}

// Works as MusicVolumeStep does, on the separate effects volume.
void SettingsScreen::EffectsVolumeStep(int percent) {
    GameSettings::SetEffectsVolume(Stepped(GameSettings::EffectsVolume(), percent));
    Refresh();
}

// Negates the stored value, not the label's text, so it works even with no label attached.
void SettingsScreen::ToggleVibration() {
    GameSettings::SetVibration(!GameSettings::Vibration());
    Refresh();
}

void SettingsScreen::ToggleFullscreen() {
    GameSettings::SetFullscreen(!GameSettings::Fullscreen());
    Refresh();
}

void SettingsScreen::ToggleScheme() {
    // Anything other than onScreenButtons switches to onScreenButtons, so two presses always end
    // on one of the two known schemes.
    bool buttons = GameSettings::MobileCtrlType() == GameSettings::onScreenButtons;
    GameSettings::SetMobileCtrlType(buttons ? GameSettings::halvesOfTheScreen : GameSettings::onScreenButtons);
    Refresh();
}

void SettingsScreen::ToggleTouchControls() {
    GameSettings::SetTouchControls(!GameSettings::TouchControls());
    Refresh();
}

void SettingsScreen::ToggleOffline() {
    GameSettings::SetOffline(!GameSettings::Offline());
    Refresh();
}

// Rereads all seven settings whichever one changed. That is cheap to repeat, because Show leaves a
// label with the same text alone. PauseMenu::OpenSettings calls it too, so that the screen opens
// with current values.
void SettingsScreen::Refresh() {
    Show(musicValue, Percent(GameSettings::MusicVolume()));
    Show(effectsValue, Percent(GameSettings::EffectsVolume()));
    Show(vibrationValue, OnOff(GameSettings::Vibration()));
    Show(fullscreenValue, OnOff(GameSettings::Fullscreen()));
    Show(schemeValue, GameSettings::SchemeName(GameSettings::MobileCtrlType()));
    Show(touchControlsValue, OnOff(GameSettings::TouchControls()));
    Show(offlineValue, OnOff(GameSettings::Offline()));
}

// The steps and toggles are bound by name for the screen's controls; a new setting needs its label
// and its method added here as well as a line in Refresh.
void SettingsScreen::Describe(Registry<SettingsScreen>& r) {
    r.Field("musicValue", &SettingsScreen::musicValue)
        .Field("effectsValue", &SettingsScreen::effectsValue)
        .Field("vibrationValue", &SettingsScreen::vibrationValue)
        .Field("fullscreenValue", &SettingsScreen::fullscreenValue)
        .Field("schemeValue", &SettingsScreen::schemeValue)
        .Field("touchControlsValue", &SettingsScreen::touchControlsValue)
        .Field("offlineValue", &SettingsScreen::offlineValue)
        .Method("MusicVolumeStep", &SettingsScreen::MusicVolumeStep)
        .Method("EffectsVolumeStep", &SettingsScreen::EffectsVolumeStep)
        .Method("ToggleVibration", &SettingsScreen::ToggleVibration)
        .Method("ToggleFullscreen", &SettingsScreen::ToggleFullscreen)
        .Method("ToggleScheme", &SettingsScreen::ToggleScheme)
        .Method("ToggleTouchControls", &SettingsScreen::ToggleTouchControls)
        .Method("ToggleOffline", &SettingsScreen::ToggleOffline)
        .Method("Refresh", &SettingsScreen::Refresh);
}
HARVOK_REGISTER(SettingsScreen);
