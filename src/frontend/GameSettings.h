#pragma once

class Entity;

// The player's settings: music and effects volumes, vibration, fullscreen, the touch control scheme,
// touch controls on a desktop and playing offline. Kept in the stored settings (offline play by the
// game services, which keep it themselves) and applied to the platform at start-up and whenever a
// stored value changes, whoever changes it (the settings screen, a reset, the fullscreen keys);
// the round's player follows the stored touch scheme itself.
class GameSettings {
public:
    static constexpr const char* musicVolumeKey = "MusicVolume";
    static constexpr const char* effectsVolumeKey = "EffectsVolume";
    static constexpr const char* vibrationKey = "Vibration";
    static constexpr const char* fullscreenKey = "Fullscreen";
    // Also read, and followed, by the round's player (PlayerController::mobileCtrlTypeKey).
    static constexpr const char* mobileCtrlTypeKey = "MobileCtrlType";
    static constexpr const char* touchControlsKey = "TouchControls";

    static constexpr int defaultMusicVolume = 80;
    static constexpr int defaultEffectsVolume = 100;
    static constexpr int volumeStep = 10;
    // The touch control schemes of the player's mobileCtrlType.
    static constexpr int halvesOfTheScreen = 0;
    static constexpr int onScreenButtons = 1;

    // Volumes in per cent, 0..100.
    static int MusicVolume();
    static int EffectsVolume();
    static bool Vibration();
    // In effect: the player's setting, or the command line's --fullscreen / --windowed until the
    // setting changes.
    static bool Fullscreen();
    static int MobileCtrlType();
    // In effect: the player's setting or the --mobile flag.
    static bool TouchControls();
    static bool Offline();

    // Each stores its value, which the platform then follows. Volumes are clamped to 0..100; an
    // unknown scheme is logged and ignored.
    static void SetMusicVolume(int percent);
    static void SetEffectsVolume(int percent);
    static void SetVibration(bool on);
    static void SetFullscreen(bool on);
    static void SetMobileCtrlType(int scheme);
    static void SetTouchControls(bool on);
    static void SetOffline(bool on);

    // At start-up: repairs stored values out of range (with a warning) and applies them all, then
    // follows them (Follow) on behalf of follower when one is given. Touch controls that the
    // command line turned on stay on, and its fullscreen or window stays, until the setting changes.
    static void ApplyAll(Entity* follower = nullptr);
    // From now on, while follower lives, every change of a stored setting is applied at once and
    // the window's fullscreen keys are stored as the fullscreen setting. Replaces an earlier Follow.
    static void Follow(Entity* follower);

    // What the settings screen shows for a scheme.
    static const char* SchemeName(int scheme);
};
