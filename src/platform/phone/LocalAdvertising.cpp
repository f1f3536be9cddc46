/*
 * Makes itself the current provider on construction and withdraws on destruction if it is still
 * current. Show draws nothing: it sets a flag that the overlay collects through TakePendingShow.
 */
#include "platform/phone/LocalAdvertising.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

LocalAdvertising::LocalAdvertising() { SetCurrent(this); }

LocalAdvertising::~LocalAdvertising() {
    if (&Advertising::Current() == this) SetCurrent(nullptr);
}

void LocalAdvertising::Initialize(const std::string& gameId, bool test) {
    // The first call wins; a later one cannot change the test mode.
    if (initialized) return;
    initialized = true;
    testMode = test;
    Log::Message("advertising ready for game " + gameId + (test ? " (test mode)" : ""));
}

bool LocalAdvertising::IsReady(const std::string& placement) const { return initialized && placement == "video"; }

void LocalAdvertising::Show(const std::string& placement) {
    if (!IsReady(placement)) return;
    ++shown;
    pending = true;
}

// Reading clears the flag, so several Show calls before it yield one showing, though shown counts
// each.
bool LocalAdvertising::TakePendingShow() { return std::exchange(pending, false); }

void LocalAdvertising::Dump(nlohmann::json& out) const {
    out["advertising"] = {{"initialized", initialized}, {"testMode", testMode}, {"shown", shown}};
}
