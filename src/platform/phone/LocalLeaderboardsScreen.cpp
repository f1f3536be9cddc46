/*
 * Fills one panel per catalogue board with the scores the local services hold and puts the
 * player's name on each used row. Fill walks boards and rows by number and skips those the page
 * lacks, so the panels must exist beforehand. The name comes from the environment and is shortened
 * by whole characters when it is too long.
 */
#include "platform/phone/LocalLeaderboardsScreen.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SetActive.h"
#include "platform/phone/GameServicesCatalogue.h"
#include "platform/phone/LocalGameServices.h"
#include "platform/phone/LocalScreen.h"
#include "platform/ui/UIText.h"

namespace {
// Longer names are cut to fit the leaderboards' name column.
constexpr size_t maxNameChars = 12;
constexpr size_t cutNameChars = 10;
}  // namespace

LocalLeaderboardsScreen::LocalLeaderboardsScreen()
    : LocalServicesScreen(LocalGameServices::leaderboardsScreen, "LEADERBOARDS") {}

void LocalLeaderboardsScreen::Awake() {
    if (LocalScreen::Keep(instance, this)) SetActive(servicesScreen, false);
}

std::string LocalLeaderboardsScreen::PlayerName() {
    const char* user = std::getenv("USER");
    // An empty USER counts as unset; Windows sets USERNAME instead.
    if (!user || !*user) user = std::getenv("USERNAME");
    std::string name = user && *user ? user : "You";
    // Counted in UTF-8 characters: continuation bytes are 10xxxxxx.
    auto isLead = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    size_t chars = static_cast<size_t>(std::count_if(name.begin(), name.end(), isLead));
    if (chars > maxNameChars) {
        size_t cut = 0;
        // Stops at the byte where the eleventh character starts, so no UTF-8 sequence is split: 13
        // ASCII letters give cut 10 and become 10 letters plus three dots.
        for (size_t seen = 0; cut < name.size(); ++cut)
            if (isLead(name[cut]) && seen++ == cutNameChars) break;
        name = name.substr(0, cut) + "...";
    }
    return name;
}

void LocalLeaderboardsScreen::Fill(const LocalGameServices& services) {
    std::string player = PlayerName();
    const auto boards = GameServicesCatalogue::Leaderboards();
    GameObject* page = leaderboardsPage.Get();
    for (size_t b = 0; b < boards.size(); ++b) {
        GameObject* board = LocalScreen::Numbered(page, "Board", b);
        if (!board) continue;
        std::vector<int64_t> scores = services.Scores(boards[b].id);
        LocalScreen::SetText(board, "Title", boards[b].title);
        // The placeholder is visible only while the board has no score.
        if (GameObject* empty = board->FindChild("Empty")) empty->SetActive(scores.empty());
        for (size_t k = 0; k < static_cast<size_t>(boardRows); ++k) {
            GameObject* row = LocalScreen::Numbered(board, "Row", k);
            if (!row) continue;
            // Switched both ways, so a row shown by an earlier fill is hidden when there is no
            // score for it. Row 0 carries rank 1.
            row->SetActive(k < scores.size());
            if (k >= scores.size()) continue;
            LocalScreen::SetText(row, "Rank", std::to_string(k + 1) + ".");
            LocalScreen::SetText(row, "Name", player);
            LocalScreen::SetText(row, "Score", std::to_string(scores[k]));
        }
    }
    LocalScreen::SetText(servicesSubtitle, "Player: " + player);
}

void LocalLeaderboardsScreen::Describe(Registry<LocalLeaderboardsScreen>& r) {
    DescribeScreen(r);
    r.Field("leaderboardsPage", &LocalLeaderboardsScreen::leaderboardsPage)
        .Method("CloseScreen", &LocalLeaderboardsScreen::CloseScreen);
}
HARVOK_REGISTER(LocalLeaderboardsScreen);
