#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/phone/GameServices.h"
#include "platform/store/SettingsStore.h"

// The game services kept on this device: a local player whose achievements (with the time each
// was unlocked) and leaderboards (the player's best posted score on each) live in an SQLite file
// of their own.
// Sign-in succeeds after a short delay unless the player chose to play offline.
class LocalGameServices : public GameServices, public EngineSystem {
public:
    static constexpr float signInDelay = 0.6f;
    // The screens the player may ask for, by the names RequestedScreen gives them.
    static constexpr const char* achievementsScreen = "achievements";
    static constexpr const char* leaderboardsScreen = "leaderboards";

    explicit LocalGameServices(const std::string& filePath);
    ~LocalGameServices() override;

    void Activate() override;
    bool IsSignedIn() const override { return signedIn; }
    void SignIn(std::function<void(bool)> done) override;
    // Staying signed out also signs the player out now.
    void SetStaySignedOut(bool on) override;
    bool StaysSignedOut() const override { return offline; }
    void ReportProgress(const std::string& achievementId, double progress) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
    void ShowAchievementsScreen() override;
    void ShowLeaderboardsScreen() override;

    struct Unlock {
        std::string id;
        int64_t unlockedAt;  // seconds since 1970
    };
    std::vector<Unlock> Achievements() const;
    // A board's entries, best first: each player's best score once (this device has one player).
    std::vector<int64_t> Scores(const std::string& leaderboardId) const;
    int ReportCount(const std::string& achievementId) const;
    // The achievements unlocked since the services started, in order, for the unlock notice.
    const std::vector<std::string>& UnlocksThisRun() const { return unlocksThisRun; }

    // Which screen the player asked for last (one of the names above), for the local screens.
    const std::string& RequestedScreen() const { return requestedScreen; }
    void ClearRequestedScreen() { requestedScreen.clear(); }

    // Delivers the results that are due, on the game loop.
    void DeliverCallbacks() override;
    void Dump(nlohmann::json& out) const override;

private:
    // Keeps the higher of the stored best and score.
    void Post(const std::string& leaderboardId, int score);
    void FoldOldRows();

    struct Pending {
        int64_t dueTicks;
        std::function<void()> deliver;
    };

    std::vector<Pending> pending;
    SettingsStore store;
    bool signedIn = false;
    bool offline = false;
    std::string requestedScreen;
    std::map<std::string, int> reportCounts;
    std::vector<std::string> unlocksThisRun;  // achievement reports of this run, for the dump
};
