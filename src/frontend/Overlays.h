#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class OverlayPicture;
class UIButton;
class UIText;

// The screens that stand in for the phone's own on desktop, over every scene: the achievements
// and leaderboards screens of the local game services, the test interstitial (which pauses the
// game and its sound and can be closed after a few real seconds) and the share panel. Kept for
// the whole run; runs while the game is paused.
class Overlays : public Behaviour {
public:
    static inline Handle<Overlays> instance;

    // One achievement as the screen shows it.
    struct AchievementEntry {
        const char* id;
        const char* title;
        const char* description;
    };
    // One leaderboard as the screen shows it.
    struct BoardEntry {
        const char* id;
        const char* title;
    };
    static constexpr int boardRows = 10;

    Handle<GameObject> servicesScreen;
    Handle<UIText> servicesTitle;
    Handle<UIText> servicesSubtitle;
    Handle<GameObject> achievementsPage;
    Handle<GameObject> leaderboardsPage;

    Handle<GameObject> adScreen;
    Handle<UIText> adCountdown;
    Handle<UIButton> adClose;
    float adSeconds = 3;  // real seconds before the ad may be closed

    Handle<GameObject> shareScreen;
    Handle<OverlayPicture> sharePicture;
    Handle<UIText> shareSubject;
    Handle<UIText> shareText;
    Handle<UIText> sharePath;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The BACK button: closes the achievements or leaderboards screen.
    void CloseScreen();
    // The ad's close button; does nothing before adSeconds of real time have passed.
    void CloseAd();
    // The share panel's CLOSE button.
    void CloseShare();

    // "achievements", "leaderboards" or empty.
    const std::string& ShownScreen() const { return shownScreen; }
    bool AdShowing() const { return adShowing; }
    bool AdCanClose() const;
    bool ShareShowing() const { return shareShowing; }

    static std::span<const AchievementEntry> AchievementList();
    static std::span<const BoardEntry> BoardList();
    // The local player's name: the user's login name, or "You".
    static std::string PlayerName();
    // Seconds since 1970 as local "YYYY-MM-DD HH:MM".
    static std::string LocalTime(int64_t seconds);

    static void Describe(Registry<Overlays>& r);

private:
    void UpdateServices();
    void ShowServices(const std::string& screen);
    void FillAchievements();
    void FillLeaderboards();
    void UpdateAd();
    void ShowAd();
    void UpdateAdCountdown();
    void EndAd();
    void UpdateShare();
    void HandleBackKey();

    std::string shownScreen;
    bool adShowing = false;
    double adShownAt = 0;
    bool pausedBefore = false;
    bool soundPausedBefore = false;
    int adScene = -1;
    bool shareShowing = false;
    int shownShareRequest = 0;
};
