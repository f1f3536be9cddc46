#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The device around the game: a short rumble, keeping the screen on, and the folders and files
// the game writes.
class Device {
public:
    // Rumbles every connected gamepad for about 150 ms; nothing without one or with vibration off.
    static void Vibrate();
    // The player's vibration setting (on by default).
    static void SetVibrationEnabled(bool on);
    static bool VibrationEnabled();
    static void KeepScreenAwake(bool on);

    // The per-user data folder; the app sets it at start-up. Also sets the cache folder to "cache"
    // inside it.
    static void SetDataDir(const std::string& dir);
    static const std::string& DataDir();
    // Where the files the game can make again go (the rendered sounds, the share picture).
    static void SetCacheDir(const std::string& dir);
    // The cache folder, made when first asked for; empty, with a warning, when it cannot be made or
    // none is set. In a browser, a folder in memory: nothing the game can make again goes to the
    // browser's storage.
    static std::string CacheDir();

    // Writes the whole file at once (a new temporary file, then a rename), so a crash never leaves
    // half a file and no link in the folder can redirect it. False, with a warning, when it fails.
    static bool WriteFile(const std::string& path, std::string_view bytes);
    static bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
};
