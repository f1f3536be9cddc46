/*
 * Mirrors the open request of LocalShareSheet onto a panel. UpdateShare compares the sheet's state
 * with what was last shown, and fills, refreshes or hides the panel to match. Closing goes through
 * the sheet first, then through the same comparison, so the sheet stays the one source of what is
 * open.
 */
#include "platform/phone/LocalSharePanel.h"

#include "platform/core/Engine.h"
#include "platform/core/SetActive.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/phone/LocalAdScreen.h"
#include "platform/phone/LocalScreen.h"
#include "platform/phone/LocalShareSheet.h"
#include "platform/ui/UIPicture.h"
#include "platform/ui/UIText.h"

void LocalSharePanel::Awake() {
    if (!LocalScreen::Keep(instance, this)) return;
    SetActive(shareScreen, false);
}

void LocalSharePanel::Update() {
    // Synchronised before the key is tested, so a request that has gone away no longer claims the
    // back key.
    UpdateShare();
    // The ad, drawn over the panel, takes the back key first.
    const LocalAdScreen* ad = LocalAdScreen::instance.Get();
    if (shareShowing && Input::GetKeyDown("escape") && !(ad && ad->HoldsBackKey())) {
        // Keeps HoldsBackKey true until the frame ends, although CloseShare may already have
        // cleared shareShowing.
        backKeyFrame = Time::FrameCount();
        CloseShare();
    }
}

bool LocalSharePanel::HoldsBackKey() const { return shareShowing || backKeyFrame == Time::FrameCount(); }

void LocalSharePanel::UpdateShare() {
    auto* share = GetEngine().GetSystem<LocalShareSheet>();
    const auto* request = share && share->Open() ? &*share->Open() : nullptr;
    // Without a sheet or an open request the panel hides once and drops its picture; later calls
    // do nothing.
    if (!request) {
        if (shareShowing) {
            shareShowing = false;
            SetActive(shareScreen, false);
            if (auto* picture = sharePicture.Get()) picture->Clear();
        }
        return;
    }
    // The outcome may come later than the request (a browser's share sheet answers when it closes).
    if (shareShowing && shownShareRequest == share->RequestCount()) {
        // For the same request only the outcome can be rewritten, and only when it changed, so the
        // picture is not loaded again every frame.
        if (shownOutcome != share->Outcome()) LocalScreen::SetText(shareOutcome, shownOutcome = share->Outcome());
        return;
    }
    // Reached when the panel was hidden or the count moved on. If request 1 is showing and the
    // count becomes 2, everything is refilled without hiding the panel in between.
    shareShowing = true;
    shownShareRequest = share->RequestCount();
    SetActive(shareScreen, true);
    if (auto* picture = sharePicture.Get()) picture->Load(request->filePath);
    LocalScreen::SetText(shareSubject, request->subject);
    LocalScreen::SetText(shareText, request->text);
    LocalScreen::SetText(shareOutcome, shownOutcome = share->Outcome());
    LocalScreen::SetText(sharePath, share->Where());
}

void LocalSharePanel::CloseShare() {
    if (auto* share = GetEngine().GetSystem<LocalShareSheet>()) share->Close();
    // Brings the panel in line at once instead of waiting for the next Update.
    UpdateShare();
}

void LocalSharePanel::Describe(Registry<LocalSharePanel>& r) {
    r.Field("shareScreen", &LocalSharePanel::shareScreen)
        .Field("sharePicture", &LocalSharePanel::sharePicture)
        .Field("shareSubject", &LocalSharePanel::shareSubject)
        .Field("shareText", &LocalSharePanel::shareText)
        .Field("shareOutcome", &LocalSharePanel::shareOutcome)
        .Field("sharePath", &LocalSharePanel::sharePath)
        .Method("CloseShare", &LocalSharePanel::CloseShare);
}
HARVOK_REGISTER(LocalSharePanel);
