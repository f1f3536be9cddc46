#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Vec2.h"

// The page the game runs in, in a browser build; elsewhere every call does nothing.
class WebPage {
public:
    // The browser runs on a touch screen, so the game starts with its touch controls.
    static bool TouchScreen();
    // What the page's read-only hook reads: the state dump, made when the page asks for it.
    static void ServeState(std::function<std::string()> dump);
    // And where a UI element is shown, in window pixels, by its object's path.
    static void ServeElementCentre(std::function<std::optional<Vec2>(const std::string& path)> centre);
    // The game has quit: the page says so in place of the last frame.
    static void Ended();
    // The folder of the stored settings and services, kept in the browser's storage by the page.
    static constexpr const char* dataDir = "/data";
};
