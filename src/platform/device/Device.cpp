/*
 * Drives rumble and the screen saver through SDL, and holds the folders the game writes to. The
 * two folder strings are shared state: the setters only store them, and CacheDir makes its folder
 * when asked. Both WriteFile forms end in WholeFile::Write.
 */
#include "platform/device/Device.h"

#include <SDL.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/StoredFiles.h"
#include "platform/core/WholeFile.h"

namespace fs = std::filesystem;

namespace {
constexpr Uint32 rumbleMilliseconds = 150;
bool vibrationEnabled = true;

std::string& DataFolder() {
    static std::string dir;
    return dir;
}

std::string& CacheFolder() {
    static std::string dir;
    return dir;
}
}  // namespace

void Device::SetVibrationEnabled(bool on) { vibrationEnabled = on; }

bool Device::VibrationEnabled() { return vibrationEnabled; }

void Device::Vibrate() {
    if (!vibrationEnabled || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // The loop counts device indices, but open pads are looked up by instance ID, hence the
        // conversion.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        // A pad the input layer has not opened is opened here and kept open, so the rumble runs on.
        if (!pad) pad = SDL_GameControllerOpen(i);
        if (pad) SDL_GameControllerRumble(pad, 0xc000, 0xffff, rumbleMilliseconds);
    }
}

void Device::KeepScreenAwake(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Device::SetDataDir(const std::string& dir) {
    DataFolder() = dir;
    // Overwrites the cache folder, so a separate SetCacheDir must come after this call. An empty
    // dir clears both; "/data" gives "/data/cache".
    CacheFolder() = dir.empty() ? std::string() : (fs::path(dir) / "cache").string();
}

void Device::SetCacheDir(const std::string& dir) { CacheFolder() = dir; }

const std::string& Device::DataDir() { return DataFolder(); }

std::string Device::CacheDir() {
    // Checked in browser builds too, although the path used there is fixed.
    if (CacheFolder().empty()) {
        Log::Warning("no cache folder is set");
        return {};
    }
#ifdef __EMSCRIPTEN__
    // The browser copies the data folder to its storage; what the game can make again stays in memory.
    fs::path cache = "/cache";
#else
    fs::path cache = CacheFolder();
#endif
    // With an error code a failure is reported rather than thrown; a folder that already exists is
    // no error.
    std::error_code ec;
    fs::create_directories(cache, ec);
    if (ec) {
        Log::Warning("cannot make the cache folder " + cache.string() + ": " + ec.message());
        return {};
    }
    return cache.string();
}

bool Device::WriteFile(const std::string& path, std::string_view bytes) {
    if (fs::path parent = fs::path(path).parent_path(); !parent.empty()) {
        std::error_code ec;
        // The result is not examined: if the folder is still missing, the write below fails and
        // logs why.
        fs::create_directories(parent, ec);
    }
    if (std::string error = WholeFile::Write(path, bytes); !error.empty()) {
        Log::Warning(error);
        return false;
    }
    // Reached only once the new file is in place, so a failed write announces no change.
    StoredFiles::Changed();
    return true;
}

bool Device::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
