#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The phone's game-services client as the game sees it: sign-in, achievements, leaderboards and
// their screens. Results always arrive later on the game loop, never inside the call.
class GameServices {
public:
    virtual ~GameServices() = default;

    // The provider that Activate made current; a silent stand-in until one is activated.
    static GameServices& Current();

    // Makes this client the game's game-services provider.
    virtual void Activate() = 0;
    virtual bool IsSignedIn() const = 0;
    virtual void SignIn(std::function<void(bool success)> done) = 0;
    // The player's choice to play offline: while on, the player stays signed out and every sign-in
    // fails. Kept between launches.
    virtual void SetStaySignedOut(bool on) = 0;
    virtual bool StaysSignedOut() const = 0;
    // 100 means unlocked.
    virtual void ReportProgress(const std::string& achievementId, double progress) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                             std::function<void(bool success)> done) = 0;
    virtual void ShowAchievementsScreen() = 0;
    virtual void ShowLeaderboardsScreen() = 0;

protected:
    static void SetCurrent(GameServices* provider);
};
