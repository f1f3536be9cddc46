#include "frontend/GameSettings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/Device.h"
#include "platform/phone/GameServices.h"
#include "platform/store/SettingsStore.h"

namespace {
// A stored integer setting with its default and the range it may take.
struct IntSetting {
    const char* key;
    int fallback;
    int low;
    int high;

    // A two-valued setting (a switch, a scheme) falls back to its default; a level is clamped.
    int Repaired(int value) const { return high - low == 1 ? fallback : std::clamp(value, low, high); }
    bool InRange(int value) const { return value >= low && value <= high; }
};

constexpr IntSetting musicVolume{GameSettings::musicVolumeKey, GameSettings::defaultMusicVolume, 0, 100};
constexpr IntSetting effectsVolume{GameSettings::effectsVolumeKey, GameSettings::defaultEffectsVolume, 0, 100};
constexpr IntSetting vibration{GameSettings::vibrationKey, 1, 0, 1};
constexpr IntSetting fullscreen{GameSettings::fullscreenKey, 0, 0, 1};
constexpr IntSetting mobileCtrlType{GameSettings::mobileCtrlTypeKey, GameSettings::onScreenButtons,
                                    GameSettings::halvesOfTheScreen, GameSettings::onScreenButtons};
constexpr IntSetting touchControls{GameSettings::touchControlsKey, 0, 0, 1};
constexpr IntSetting allSettings[] = {musicVolume, effectsVolume, vibration, fullscreen, mobileCtrlType, touchControls};

int Read(const IntSetting& s) {
    const auto& store = SettingsStore::Main();
    if (!store.HasKey(s.key)) return s.fallback;
    int value = store.GetInt(s.key);
    return s.InRange(value) ? value : s.Repaired(value);
}

void Write(const IntSetting& s, int value) { SettingsStore::Main().SetInt(s.key, value); }

// A stored value out of range is replaced, and the player's data keeps working.
void Repair(const IntSetting& s) {
    auto& store = SettingsStore::Main();
    if (!store.HasKey(s.key)) return;
    int value = store.GetInt(s.key);
    if (s.InRange(value)) return;
    int fixed = s.Repaired(value);
    Log::Warning(std::string("the setting ") + s.key + " holds " + std::to_string(value) + ", outside " +
                 std::to_string(s.low) + ".." + std::to_string(s.high) + "; using " + std::to_string(fixed));
    store.SetInt(s.key, fixed);
}

void ApplyVolumes() {
    AudioSystem* audio = AudioSystem::Active();
    if (!audio) return;
    audio->SetGroupVolume("music", static_cast<float>(Read(musicVolume)) / 100.0f);
    audio->SetGroupVolume("effects", static_cast<float>(Read(effectsVolume)) / 100.0f);
}
}  // namespace

int GameSettings::MusicVolume() { return Read(musicVolume); }
int GameSettings::EffectsVolume() { return Read(effectsVolume); }
bool GameSettings::Vibration() { return Read(vibration) != 0; }
bool GameSettings::Fullscreen() {
    return Application::FullscreenHeld() ? Application::Fullscreen() : Read(fullscreen) != 0;
}
int GameSettings::MobileCtrlType() { return Read(mobileCtrlType); }

bool GameSettings::TouchControls() { return Application::TouchControlsOnDesktop(); }

bool GameSettings::Offline() { return GameServices::Current().StaysSignedOut(); }

// The platform follows the store (Follow), so each setter only writes.
void GameSettings::SetMusicVolume(int percent) { Write(musicVolume, std::clamp(percent, 0, 100)); }

void GameSettings::SetEffectsVolume(int percent) { Write(effectsVolume, std::clamp(percent, 0, 100)); }

void GameSettings::SetVibration(bool on) { Write(vibration, on ? 1 : 0); }

void GameSettings::SetFullscreen(bool on) {
    Write(fullscreen, on ? 1 : 0);
    // Also when the store already held it: the command line's choice is not stored.
    Application::SetFullscreen(on);
}

void GameSettings::SetMobileCtrlType(int scheme) {
    if (!mobileCtrlType.InRange(scheme)) {
        Log::Warning("no touch control scheme " + std::to_string(scheme) + "; the setting stays as it is");
        return;
    }
    // The player of a running round follows the store.
    Write(mobileCtrlType, scheme);
}

void GameSettings::SetTouchControls(bool on) {
    Write(touchControls, on ? 1 : 0);
    // Also when the store already held it: the command line's touch controls are not stored.
    Application::SetTouchControlsOnDesktop(on);
}

void GameSettings::SetOffline(bool on) {
    GameServices& services = GameServices::Current();
    bool wasOffline = services.StaysSignedOut();
    services.SetStaySignedOut(on);
    // Back online: sign in again, as the game does at its start.
    if (wasOffline && !on) services.SignIn(nullptr);
}

void GameSettings::ApplyAll(Entity* follower) {
    for (const IntSetting& s : allSettings) Repair(s);
    ApplyVolumes();
    Device::SetVibrationEnabled(Vibration());
    if (!Application::FullscreenHeld()) Application::SetFullscreen(Read(fullscreen) != 0);
    if (Read(touchControls) != 0) Application::SetTouchControlsOnDesktop(true);
    if (follower) Follow(follower);
}

void GameSettings::Follow(Entity* follower) {
    auto& store = SettingsStore::Main();
    static std::vector<SettingsStore::ListenerId> listeners;
    for (SettingsStore::ListenerId id : listeners) store.Unsubscribe(id);
    listeners = {
        store.Subscribe(musicVolumeKey, follower, [](int) { ApplyVolumes(); }),
        store.Subscribe(effectsVolumeKey, follower, [](int) { ApplyVolumes(); }),
        store.Subscribe(vibrationKey, follower, [](int) { Device::SetVibrationEnabled(Vibration()); }),
        store.Subscribe(fullscreenKey, follower, [](int) { Application::SetFullscreen(Read(fullscreen) != 0); }),
        store.Subscribe(touchControlsKey, follower,
                        [](int) { Application::SetTouchControlsOnDesktop(Read(touchControls) != 0); }),
    };
    // The window's own fullscreen keys change the setting, which the window then follows.
    Application::OnPlayerFullscreen([](bool on) { SetFullscreen(on); });
}

const char* GameSettings::SchemeName(int scheme) {
    return scheme == halvesOfTheScreen ? "Halves of the screen" : "On-screen buttons";
}
