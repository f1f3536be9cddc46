// The browser test's read-only look into the running game, linked only into the test's build of
// the page (harvok_test_page); the page's side is test-hooks.js.
#include <emscripten.h>

#include <optional>
#include <string>

#include "platform/app/WebPage.h"

// Module.harvokState: the state dump; the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* HarvokStateDump() {
    static std::string text;
    text = WebPage::State() ? WebPage::State()() : "null";
    return text.c_str();
}

// Module.harvokElementCentre: "x y" in window pixels, or nothing when no such element is shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* HarvokElementCentre(const char* path) {
    static std::string text;
    std::optional<Vec2> centre = WebPage::ElementCentre() ? WebPage::ElementCentre()(path) : std::nullopt;
    text = centre ? std::to_string(centre->x) + " " + std::to_string(centre->y) : "";
    return text.c_str();
}
