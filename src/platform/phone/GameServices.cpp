/*
 * Keeps one pointer to the current game-services provider, starting at a do-nothing fallback, so
 * Current has an object to return before any provider is set and after one is withdrawn.
 */
#include "platform/phone/GameServices.h"

namespace {
// Answers every call as an offline client would, so nothing breaks before activation.
class OfflineServices : public GameServices {
public:
    void Activate() override {}
    bool IsSignedIn() const override { return false; }
    void SignIn(std::function<void(bool)>) override {}
    void SetStaySignedOut(bool) override {}
    bool StaysSignedOut() const override { return false; }
    void ReportProgress(const std::string&, double) override {}
    void ReportScore(int64_t, const std::string&, std::function<void(bool)>) override {}
    void ShowAchievementsScreen() override {}
    void ShowLeaderboardsScreen() override {}
};

OfflineServices offline;
GameServices* current = &offline;
}  // namespace

GameServices& GameServices::Current() { return *current; }

// Null restores the fallback; another provider is not owned here and must stay alive while it is
// current.
void GameServices::SetCurrent(GameServices* provider) { current = provider ? provider : &offline; }
