/*
 * Takes one share at a time and passes it on by the device's means, the browser page or the
 * desktop clipboard. Each share gets a number from a running count and clears the previous
 * outcome. On a desktop the outcome is settled within the call, while in a browser it arrives
 * later through DeliverCallbacks, matched by that number.
 */
#include "platform/phone/LocalShareSheet.h"

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/BrowserShare.h"

LocalShareSheet::LocalShareSheet() { SetCurrent(this); }

LocalShareSheet::~LocalShareSheet() {
    // Another sheet may have become current since; it must stay so.
    if (&ShareSheet::Current() == this) SetCurrent(nullptr);
}

void LocalShareSheet::Share(const Request& request) {
    // The count doubles as the request's number: if share 1 is closed and share 2 opened, a late
    // report for 1 fails the comparison with 2 in DeliverCallbacks.
    ++requests;
    open = request;
    outcome.clear();
    where.clear();
    if (BrowserShare::Available())
        ShareInBrowser(request);
    else
        ShareOnDesktop(request);
}

void LocalShareSheet::ShareOnDesktop(const Request& request) {
    where = "Picture: " + request.filePath;
    Log::Message("share picture written to " + request.filePath);
    // Without a video device (headless) there is no clipboard; the panel still shows the text.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // SDL returns 0 on success.
    if (SDL_SetClipboardText(request.text.c_str()) == 0) {
        outcome = "Text copied to the clipboard";
        return;
    }
    outcome = "The text could not be copied";
    Log::Warning(std::string("could not put the share text on the clipboard: ") + SDL_GetError());
}

void LocalShareSheet::ShareInBrowser(const Request& request) {
    std::ifstream file(request.filePath, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that failed to open also ends up here, since its stream yields no bytes.
    if (png.empty()) {
        outcome = "The picture could not be read; nothing was shared";
        Log::Warning("the share picture " + request.filePath + " could not be read");
        return;
    }
    outcome = "Sharing...";
    BrowserShare::Offer(requests, png, request.subject, request.text);
}

void LocalShareSheet::Close() {
    // Closing again withdraws nothing, as the request is already gone.
    if (open && BrowserShare::Available()) BrowserShare::Withdraw();
    open.reset();
}

void LocalShareSheet::DeliverCallbacks() {
    // Only the open request's outcome is told; one closed meanwhile has nobody to tell.
    for (auto& reported : BrowserShare::TakeOutcomes()) {
        if (!open || reported.request != requests) continue;
        outcome = std::move(reported.message);
        Log::Message("share: " + outcome);
    }
}

void LocalShareSheet::Dump(nlohmann::json& out) const {
    nlohmann::json share = {{"requests", requests}, {"open", open.has_value()}};
    if (open)
        share.update(
            {{"file", open->filePath}, {"subject", open->subject}, {"text", open->text}, {"outcome", outcome}});
    out["share"] = std::move(share);
}
