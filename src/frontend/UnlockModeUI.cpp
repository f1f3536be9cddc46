/*
 * Keeps the choice between two looks in the stored setting UnlockMode, 0 or 1, and shows it by
 * swapping the two buttons' sprites and moving a highlight onto the chosen one. Start replays a
 * stored choice through the same two handlers that are registered by name, so drawing and storing
 * stay together.
 */
#include "frontend/UnlockModeUI.h"

#include "frontend/AchievementManager.h"
#include "platform/core/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UIImage.h"

void UnlockModeUI::Start() {
    auto& store = SettingsStore::Main();
    // With no stored choice yet, 0 is written and the sprites and highlight stay as the scene set
    // them.
    if (!store.HasKey("UnlockMode")) {
        store.SetInt("UnlockMode", 0);
        return;
    }
    int mode = store.GetInt("UnlockMode");
    if (mode == 0) HarvokButton();
    // Restoring 1 runs the whole handler, so UnlockAlienAchieve is called again at each such start
    // if the manager exists.
    if (mode == 1) AlienButton();
}

void UnlockModeUI::MoveHighlightTo(const Handle<UIImage>& button) {
    auto* highlight = buttonHighlight ? buttonHighlight->GetComponent<UIElement>() : nullptr;
    if (highlight && button) {
        highlight->anchor = button->anchor;
        highlight->offset = button->offset;
    }
}

void UnlockModeUI::HarvokButton() {
    MoveHighlightTo(_harvokButton);
    if (_harvokButton) _harvokButton->sprite = harvokSelect;
    if (_alienButton) _alienButton->sprite = alienUnselect;
    SettingsStore::Main().SetInt("UnlockMode", 0);
}

void UnlockModeUI::AlienButton() {
    if (auto* a = AchievementManager::instance.Get()) a->UnlockAlienAchieve();
    MoveHighlightTo(_alienButton);
    if (_alienButton) _alienButton->sprite = alienSelect;
    if (_harvokButton) _harvokButton->sprite = harvokUnSelect;
    SettingsStore::Main().SetInt("UnlockMode", 1);
}

void UnlockModeUI::Describe(Registry<UnlockModeUI>& r) {
    r.Field("buttonHighlight", &UnlockModeUI::buttonHighlight)
        .Field("_harvokButton", &UnlockModeUI::_harvokButton)
        .Field("_alienButton", &UnlockModeUI::_alienButton)
        .Field("alienSelect", &UnlockModeUI::alienSelect)
        .Field("harvokSelect", &UnlockModeUI::harvokSelect)
        .Field("harvokUnSelect", &UnlockModeUI::harvokUnSelect)
        .Field("alienUnselect", &UnlockModeUI::alienUnselect)
        .Method("HarvokButton", &UnlockModeUI::HarvokButton)
        .Method("AlienButton", &UnlockModeUI::AlienButton);
}
HARVOK_REGISTER(UnlockModeUI);
