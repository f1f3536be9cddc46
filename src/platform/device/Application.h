#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>

// The running application: quitting, which platform it runs on, and what the game asks of its window.
class Application {
public:
    static void Quit() { quitRequested = true; }
    static bool QuitRequested() { return quitRequested; }
    static void ClearQuit() { quitRequested = false; }
    // "Android", "Linux", "Windows", "macOS", ...
    static std::string PlatformName();
    static bool IsAndroid() { return PlatformName() == "Android"; }
    // The touch controls on a desktop (the --mobile flag, or the player's setting).
    static bool TouchControlsOnDesktop() { return touchControls; }
    static void SetTouchControlsOnDesktop(bool on) { touchControls = on; }
    // Fullscreen on or off as the game asks for it; the window backend applies it at its next frame.
    // Ends a hold of the command line's.
    static void SetFullscreen(bool on) {
        fullscreen = on;
        fullscreenRequested = true;
        fullscreenHeld = false;
    }
    static bool Fullscreen() { return fullscreen; }
    // The command line's --fullscreen or --windowed: the window starts so, and the stored setting is
    // not applied over it until the game asks for a state (SetFullscreen). Nothing: no hold.
    static void HoldFullscreen(std::optional<bool> on) {
        if (on) SetFullscreen(*on);
        fullscreenHeld = on.has_value();
    }
    static bool FullscreenHeld() { return fullscreenHeld; }
    // For the window backend: the player switched fullscreen with the window's own keys. Tells the
    // listener (the game's setting), or else takes the state as asked for.
    static void PlayerFullscreen(bool on) {
        if (playerFullscreen)
            playerFullscreen(on);
        else
            SetFullscreen(on);
    }
    static void OnPlayerFullscreen(std::function<void(bool)> listener) { playerFullscreen = std::move(listener); }
    // For the window backend: true once for each request, with the state asked for.
    static bool TakeFullscreenRequest(bool& on) {
        on = fullscreen;
        bool requested = fullscreenRequested;
        fullscreenRequested = false;
        return requested;
    }
    // The window is unfocused or minimised; set by the window backend.
    static bool FocusLost() { return focusLost; }
    static void SetFocusLost(bool lost) { focusLost = lost; }

private:
    static inline bool quitRequested = false;
    static inline bool touchControls = false;
    static inline bool fullscreen = false;
    static inline bool fullscreenRequested = false;
    static inline bool fullscreenHeld = false;
    static inline std::function<void(bool)> playerFullscreen;
    static inline bool focusLost = false;
};
