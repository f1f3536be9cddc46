#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Vec2.h"

// The page the game runs in, in a browser build; elsewhere every call does nothing.
class WebPage {
public:
    using StateSource = std::function<std::string()>;
    using CentreSource = std::function<std::optional<Vec2>(const std::string& path)>;

    // The browser runs on a touch screen, so the game starts with its touch controls.
    static bool TouchScreen();
    // What the browser test's page reads: the state dump, made when the page asks for it. Only the
    // test's build of the page has the hooks that read it (src/platform/web/TestHooks.cpp).
    static void ServeState(StateSource dump);
    static const StateSource& State();
    // And where a UI element is shown, in window pixels, by its object's path.
    static void ServeElementCentre(CentreSource centre);
    static const CentreSource& ElementCentre();
    // The game has quit: the page says so in place of the last frame.
    static void Ended();
    // The folder of the stored settings and services, kept in the browser's storage by the page.
    static constexpr const char* dataDir = "/data";
};
