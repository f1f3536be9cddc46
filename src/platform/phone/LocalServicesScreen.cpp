#include "platform/phone/LocalServicesScreen.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SetActive.h"
#include "platform/input/Input.h"
#include "platform/phone/LocalAdScreen.h"
#include "platform/phone/LocalGameServices.h"
#include "platform/phone/LocalScreen.h"
#include "platform/phone/LocalSharePanel.h"

LocalGameServices* LocalServicesScreen::Services() const { return GetEngine().GetSystem<LocalGameServices>(); }

void LocalServicesScreen::Update() {
    LocalGameServices* services = Services();
    Follow(services);
    // Kept current while open: scores posted after sign-in show up at once.
    if (IsShown()) Fill(*services);
    if (IsShown() && Input::GetKeyDown("escape") && BackKeyIsFree()) CloseScreen();
}

// Every page shows only while its own screen is asked for, and the canvas while any is.
void LocalServicesScreen::Follow(const LocalGameServices* services) {
    const std::string requested = services ? services->RequestedScreen() : std::string();
    if (requested == followed) return;
    followed = requested;
    SetActive(servicesScreen, !requested.empty());
    SetActive(Page(), IsShown());
    if (IsShown()) LocalScreen::SetText(servicesTitle, screenTitle);
}

// The ad and the share panel are drawn over these screens and take the back key first.
bool LocalServicesScreen::BackKeyIsFree() const {
    const LocalAdScreen* ad = LocalAdScreen::instance.Get();
    const LocalSharePanel* share = LocalSharePanel::instance.Get();
    return !(ad && ad->HoldsBackKey()) && !(share && share->HoldsBackKey());
}

void LocalServicesScreen::CloseScreen() {
    LocalGameServices* services = Services();
    if (services) services->ClearRequestedScreen();
    std::vector<LocalServicesScreen*> screens;
    Object().GetComponentsInChildren(screens, true);
    for (LocalServicesScreen* screen : screens) screen->Follow(services);
}
