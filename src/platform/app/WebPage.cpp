/*
 * Keeps two callbacks that one part of the program sets and another fetches, and puts the
 * browser's touch test and end notice behind plain functions. Without Emscripten the browser
 * functions are empty, while the callbacks are still stored and returned.
 */
#include "platform/app/WebPage.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
// Made on first use and empty until a source is served, so a reader must test it before calling
// it.
WebPage::StateSource& StateSlot() {
    static WebPage::StateSource source;
    return source;
}

WebPage::CentreSource& CentreSlot() {
    static WebPage::CentreSource source;
    return source;
}
}  // namespace

void WebPage::ServeState(StateSource dump) { StateSlot() = std::move(dump); }
const WebPage::StateSource& WebPage::State() { return StateSlot(); }

void WebPage::ServeElementCentre(CentreSource centre) { CentreSlot() = std::move(centre); }
const WebPage::CentreSource& WebPage::ElementCentre() { return CentreSlot(); }

#ifdef __EMSCRIPTEN__

bool WebPage::TouchScreen() {
    return EM_ASM_INT({ return (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) ? 1 : 0; }) != 0;
}

void WebPage::Ended() {
    EM_ASM({
        if (Module.harvokEnded) Module.harvokEnded();
    });
}

#else

bool WebPage::TouchScreen() { return false; }

void WebPage::Ended() {}

#endif
