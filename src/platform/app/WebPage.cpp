#include "platform/app/WebPage.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
std::function<std::string()>& StateSource() {
    static std::function<std::string()> source;
    return source;
}

std::function<std::optional<Vec2>(const std::string&)>& CentreSource() {
    static std::function<std::optional<Vec2>(const std::string&)> source;
    return source;
}
}  // namespace

// Called by the page (Module.harvokState); the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* HarvokStateDump() {
    static std::string text;
    text = StateSource() ? StateSource()() : "null";
    return text.c_str();
}

// Called by the page (Module.harvokElementCentre): "x y", or nothing when no such element is shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* HarvokElementCentre(const char* path) {
    static std::string text;
    std::optional<Vec2> centre = CentreSource() ? CentreSource()(path) : std::nullopt;
    text = centre ? std::to_string(centre->x) + " " + std::to_string(centre->y) : "";
    return text.c_str();
}

bool WebPage::TouchScreen() {
    return EM_ASM_INT({ return (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) ? 1 : 0; }) != 0;
}

void WebPage::ServeState(std::function<std::string()> dump) { StateSource() = std::move(dump); }

void WebPage::ServeElementCentre(std::function<std::optional<Vec2>(const std::string&)> centre) {
    CentreSource() = std::move(centre);
}

void WebPage::Ended() {
    EM_ASM({
        if (Module.harvokEnded) Module.harvokEnded();
    });
}

#else

bool WebPage::TouchScreen() { return false; }

void WebPage::ServeState(std::function<std::string()>) {}

void WebPage::ServeElementCentre(std::function<std::optional<Vec2>(const std::string&)>) {}

void WebPage::Ended() {}

#endif
