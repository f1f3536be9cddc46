/*
 * Dresses the share screen with a player picture, an enemy picture and the stored high score, then
 * starts the share. SetShareScreen runs the whole chain, and its order matters: the screen is
 * filled and its controls hidden before SocialShare starts.
 */
#include "frontend/ShareScreen.h"

#include "frontend/SocialShare.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Singleton.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace {
// An index past the end, as with an empty list, keeps the sprite already there. The index must not
// be negative, since only the upper end is checked.
void Give(const Handle<GameObject>& slot, const std::vector<Sprite>& pictures, int index) {
    UIImage* image = slot ? slot->GetComponent<UIImage>() : nullptr;
    if (image && index < static_cast<int>(pictures.size())) image->sprite = pictures[static_cast<size_t>(index)];
}
}  // namespace

void ShareScreen::Awake() { RegisterSingleton(instance, this, DuplicatePolicy::RemoveBehaviour); }

void ShareScreen::SetShareScreen() {
    auto& store = SettingsStore::Main();
    // Any value but 0 picks the second set for both player and enemy, so the two always match.
    bool alien = store.GetInt("UnlockMode") != 0;
    Give(playerIMG, alien ? player2 : player1, Random::Range(0, 2));
    Give(enemyIMG, alien ? enemy2 : enemy1, Random::Range(0, 2));
    if (auto* label = scoreDisplay.Get()) label->text = std::to_string(store.GetInt("HighScore"));
    // Must come before InitializeSS, or the share would start with the controls still showing.
    ShowControls(false);
    InitializeSS();
}

void ShareScreen::ShowControls(bool on) {
    for (const auto& control : controls)
        if (GameObject* o = control.Get()) o->SetActive(on);
}

void ShareScreen::InitializeSS() {
    // SocialShare is looked up on this same object; without one, nothing is shared.
    if (auto* share = Object().GetComponent<SocialShare>()) share->StartSSShare();
}

void ShareScreen::Describe(Registry<ShareScreen>& r) {
    r.Field("playerIMG", &ShareScreen::playerIMG)
        .Field("enemyIMG", &ShareScreen::enemyIMG)
        .Field("player1", &ShareScreen::player1)
        .Field("player2", &ShareScreen::player2)
        .Field("enemy1", &ShareScreen::enemy1)
        .Field("enemy2", &ShareScreen::enemy2)
        .Field("scoreDisplay", &ShareScreen::scoreDisplay)
        .Field("controls", &ShareScreen::controls)
        .Method("SetShareScreen", &ShareScreen::SetShareScreen)
        .Method("InitializeSS", &ShareScreen::InitializeSS);
}
HARVOK_REGISTER(ShareScreen);
