/*
 * Becomes the current share sheet for as long as it exists and holds the latest request for the
 * panel to poll.
 */
#include "platform/phone/LocalShareSheet.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

LocalShareSheet::LocalShareSheet() { SetCurrent(this); }

LocalShareSheet::~LocalShareSheet() {
    // A sheet that has since been replaced must leave its successor in place; null brings back the
    // logging one.
    if (&ShareSheet::Current() == this) SetCurrent(nullptr);
}

void LocalShareSheet::Share(const Request& request) {
    // Counted even while a request is open, since the new one overwrites it.
    ++requests;
    open = request;
    // Without a video device (headless) there is no clipboard; the panel still shows the text.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(request.text.c_str()) != 0)
        Log::Warning(std::string("could not put the share text on the clipboard: ") + SDL_GetError());
    Log::Message("share picture written to " + request.filePath);
}

void LocalShareSheet::Dump(nlohmann::json& out) const {
    nlohmann::json share = {{"requests", requests}, {"open", open.has_value()}};
    if (open) share.update({{"file", open->filePath}, {"subject", open->subject}, {"text", open->text}});
    out["share"] = std::move(share);
}
