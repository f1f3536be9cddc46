#pragma once
#include <string>

// The running application: quitting, and which platform it runs on.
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

private:
    static inline bool quitRequested = false;
    static inline bool touchControls = false;
};
