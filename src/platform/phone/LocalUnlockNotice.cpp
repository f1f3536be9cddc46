/*
 * Shows the unlocks of this run one at a time, in the order the local game services list them.
 * Update polls that list instead of being called on an unlock, and an index into it marks the next
 * one to show, so unlocks made while a notice is up wait in the list.
 */
#include "platform/phone/LocalUnlockNotice.h"

#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/SetActive.h"
#include "platform/phone/GameServicesCatalogue.h"
#include "platform/phone/LocalGameServices.h"
#include "platform/phone/LocalScreen.h"
#include "platform/ui/UIText.h"

namespace {
// The title the player knows the achievement by; its identifier when the catalogue lacks it.
std::string TitleOf(const std::string& id) {
    for (const auto& a : GameServicesCatalogue::Achievements())
        if (id == a.id) return a.title;
    return id;
}
}  // namespace

void LocalUnlockNotice::Awake() {
    if (LocalScreen::Keep(instance, this)) SetActive(noticeScreen, false);
}

void LocalUnlockNotice::Update() {
    // Real time, so that a notice goes also over a paused game.
    if (showing && Clock::RealSeconds() - shownAt >= noticeSeconds) Hide();
    const auto* services = GetEngine().GetSystem<LocalGameServices>();
    // Hide may just have cleared the flag, so the next notice can follow in the same frame. With
    // two unlocks, told goes 0, 1, 2 and then stops here.
    if (showing || !services || told >= services->UnlocksThisRun().size()) return;
    ShowNext(services->UnlocksThisRun()[told].c_str());
}

void LocalUnlockNotice::ShowNext(const char* achievementId) {
    // Counted when shown, not when hidden, so no unlock is shown twice.
    ++told;
    showing = true;
    shownAt = Clock::RealSeconds();
    LocalScreen::SetText(noticeTitle, TitleOf(achievementId));
    SetActive(noticeScreen, true);
}

void LocalUnlockNotice::Hide() {
    showing = false;
    SetActive(noticeScreen, false);
}

void LocalUnlockNotice::Describe(Registry<LocalUnlockNotice>& r) {
    r.Field("noticeScreen", &LocalUnlockNotice::noticeScreen)
        .Field("noticeTitle", &LocalUnlockNotice::noticeTitle)
        .Field("noticeSeconds", &LocalUnlockNotice::noticeSeconds, {0, 60});
}
HARVOK_REGISTER(LocalUnlockNotice);
