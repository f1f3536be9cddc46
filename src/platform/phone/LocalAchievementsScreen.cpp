/*
 * Fills the achievements page by joining two sources: the catalogue gives the order and the texts,
 * the local services give the unlock times. Fill looks up each catalogue entry among the unlocks
 * by id and paints the card numbered like the entry, then writes the total into the subtitle.
 * Cards are looked up, not created, so the page must already contain them.
 */
#include "platform/phone/LocalAchievementsScreen.h"

#include <ctime>
#include <map>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/SetActive.h"
#include "platform/phone/GameServicesCatalogue.h"
#include "platform/phone/LocalGameServices.h"
#include "platform/phone/LocalScreen.h"
#include "platform/ui/UIText.h"

namespace {
constexpr Color gold{1, 0.85f, 0.3f, 1};
constexpr Color ink{0.95f, 0.93f, 0.85f, 1};
constexpr Color grey{0.55f, 0.55f, 0.6f, 1};
constexpr Color unlockedCard{0.22f, 0.18f, 0.09f, 1};
constexpr Color lockedCard{0.12f, 0.12f, 0.16f, 1};
}  // namespace

LocalAchievementsScreen::LocalAchievementsScreen()
    : LocalServicesScreen(LocalGameServices::achievementsScreen, "ACHIEVEMENTS") {}

void LocalAchievementsScreen::Awake() {
    // An object that Keep turns down leaves the screen as it is.
    if (LocalScreen::Keep(instance, this)) SetActive(servicesScreen, false);
}

std::string LocalAchievementsScreen::LocalTime(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // localtime returns null for a time it cannot convert; the zeroed local is then formatted
    // instead.
    if (const std::tm* converted = std::localtime(&t)) local = *converted;
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

void LocalAchievementsScreen::Fill(const LocalGameServices& services) {
    // Keyed by id for the lookups below; an unlock whose id is not in the catalogue is neither
    // shown nor counted.
    std::map<std::string, int64_t> unlocked;
    for (const auto& u : services.Achievements()) unlocked[u.id] = u.unlockedAt;
    const auto achievements = GameServicesCatalogue::Achievements();
    GameObject* page = achievementsPage.Get();
    size_t count = 0;
    for (size_t i = 0; i < achievements.size(); ++i) {
        GameObject* card = LocalScreen::Numbered(page, "Card", i);
        if (!card) continue;
        const auto& a = achievements[i];
        auto it = unlocked.find(a.id);
        bool open = it != unlocked.end();
        count += open;
        LocalScreen::SetImageColor(card, open ? unlockedCard : lockedCard);
        LocalScreen::SetImageColor(card->FindChild("Badge"), open ? gold : grey);
        LocalScreen::SetText(card, "Badge/Mark", open ? "\u2605" : "?");
        // Title and status get a colour for both states, so a card that was painted locked turns
        // gold on a later fill.
        LocalScreen::SetText(card, "Title", a.title, open ? &gold : &ink);
        LocalScreen::SetText(card, "Description", a.description);
        LocalScreen::SetText(card, "Status", open ? "Unlocked " + LocalTime(it->second) : "Locked",
                             open ? &gold : &grey);
    }
    LocalScreen::SetText(servicesSubtitle,
                         std::to_string(count) + " of " + std::to_string(achievements.size()) + " unlocked");
}

void LocalAchievementsScreen::Describe(Registry<LocalAchievementsScreen>& r) {
    DescribeScreen(r);
    r.Field("achievementsPage", &LocalAchievementsScreen::achievementsPage)
        .Method("CloseScreen", &LocalAchievementsScreen::CloseScreen);
}
HARVOK_REGISTER(LocalAchievementsScreen);
