#pragma once
#include <string>

#include "platform/phone/LocalServicesScreen.h"

// The leaderboards screen of the local game services: each board of the game's catalogue with its
// best scores, all by the local player.
class LocalLeaderboardsScreen : public LocalServicesScreen {
public:
    static inline Handle<LocalLeaderboardsScreen> instance;
    static constexpr int boardRows = 10;

    Handle<GameObject> leaderboardsPage;

    LocalLeaderboardsScreen();
    void Awake() override;

    // The local player's name: the user's login name, or "You".
    static std::string PlayerName();

    static void Describe(Registry<LocalLeaderboardsScreen>& r);

private:
    const Handle<GameObject>& Page() const override { return leaderboardsPage; }
    void Fill(const LocalGameServices& services) override;
};
