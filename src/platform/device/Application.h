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

private:
    static inline bool quitRequested = false;
};
