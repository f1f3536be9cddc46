/*
 * Passes share offers to the page and queues what comes back. Offer returns without a result; the
 * page later calls HarvokShareDone, which queues an Outcome until TakeOutcomes collects it.
 * Outside an Emscripten build, Offer and Withdraw do nothing.
 */
#include "platform/device/BrowserShare.h"

#include <utility>

namespace {
std::vector<BrowserShare::Outcome>& Reported() {
    static std::vector<BrowserShare::Outcome> outcomes;
    return outcomes;
}
}  // namespace

void BrowserShare::Report(Outcome outcome) { Reported().push_back(std::move(outcome)); }

// Leaves an empty list behind, so each outcome is handed out once.
std::vector<BrowserShare::Outcome> BrowserShare::TakeOutcomes() { return std::exchange(Reported(), {}); }

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Called by the page (Module.harvokShare) when an offer has been carried out, or has failed.
extern "C" EMSCRIPTEN_KEEPALIVE void HarvokShareDone(int request, const char* message) {
    // A std::string cannot be built from null, so a null message becomes an empty one.
    BrowserShare::Report({request, message ? message : ""});
}

bool BrowserShare::Available() { return true; }

namespace {
// The page's side, in pre.js.
EM_JS(void, OfferToPage, (int request, const uint8_t* png, size_t size, const char* subject, const char* text),
      { Module.harvokShare(request, HEAPU8.slice(png, png + size), UTF8ToString(subject), UTF8ToString(text)); });
}  // namespace

void BrowserShare::Offer(int request, const std::vector<uint8_t>& png, const std::string& subject,
                         const std::string& text) {
    // The script copies the bytes with slice and the texts with UTF8ToString, so the caller's
    // buffers need to last only for this call.
    OfferToPage(request, png.data(), png.size(), subject.c_str(), text.c_str());
}

void BrowserShare::Withdraw() {
    EM_ASM({ Module.harvokShareWithdraw(); });
}

#else

bool BrowserShare::Available() { return false; }

void BrowserShare::Offer(int, const std::vector<uint8_t>&, const std::string&, const std::string&) {}

void BrowserShare::Withdraw() {}

#endif
