/*
 * Drives the achievements, leaderboards, unlock notice, test advertisement and share overlays over
 * the running main menu, and checks what they show, when they may close and what happens to the
 * game below. A test typically makes a request on a service object, steps the engine so that the
 * overlay picks it up, and reads the objects under "Overlays" by their path. Closing runs the
 * other way: a click, the escape key or a direct call hides the overlay, and the tests check the
 * service's own state as well. The first fixture loads the menu under a fixed user name, and the
 * second builds on it with a small two-coloured picture in a temporary folder.
 */
#include <SDL.h>
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "frontend/GPGSIds.h"
#include "frontend/MainMenu.h"
#include "frontend/SocialShare.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/device/BrowserShare.h"
#include "platform/phone/GameServicesCatalogue.h"
#include "platform/phone/LocalAchievementsScreen.h"
#include "platform/phone/LocalAdScreen.h"
#include "platform/phone/LocalAdvertising.h"
#include "platform/phone/LocalGameServices.h"
#include "platform/phone/LocalLeaderboardsScreen.h"
#include "platform/phone/LocalSharePanel.h"
#include "platform/phone/LocalShareSheet.h"
#include "platform/phone/LocalUnlockNotice.h"
#include "platform/render/Capture.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIPicture.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
#include "support/GameFixture.h"
#include "support/OffscreenTarget.h"

namespace fs = std::filesystem;

namespace {
// The main menu with the local services' screens over it.
class LocalScreensTest : public GameFixture {
protected:
    // The leaderboards show the player's name, so USER is pinned to "tester" before the menu loads
    // and the expected texts are the same on any machine.
    void SetUp() override {
        GameFixture::SetUp();
        const char* user = std::getenv("USER");
        // Copied into a string at once, because setenv may invalidate the pointer that getenv
        // returned. An unset variable is kept apart from one that is set but blank.
        savedUser = user ? std::optional<std::string>(user) : std::nullopt;
        setenv("USER", "tester", 1);
        Load(1);
        Step();
    }
    void TearDown() override {
        // Puts the environment back as it was, so that later tests in the same process do not see
        // "tester". A variable that did not exist before is removed again rather than left blank.
        if (savedUser)
            setenv("USER", savedUser->c_str(), 1);
        else
            unsetenv("USER");
        GameFixture::TearDown();
    }

    // Presses and releases the pointer over the shown element at that path.
    void Click(const std::string& path) {
        // A fatal assertion returns from this helper alone: the test is marked as failed but
        // carries on after the call, so later failures may just follow from this one.
        auto centre = UISystem::ElementCentre(path);
        ASSERT_TRUE(centre) << path << " is not shown";
        ClickAt(*centre);
    }
    // Press and release each get a frame of their own, so a click costs two frames. By the time it
    // returns the button has acted, and most checks follow without another step.
    void ClickAt(Vec2 at) {
        Input::MouseButtonEvent(true, at);
        Step();
        Input::MouseButtonEvent(false, at);
        Step();
    }
    // A path that finds nothing counts as not shown, so a false result cannot tell a hidden object
    // from a renamed one. The tests pair it with a positive check on the same path where that
    // matters.
    bool Shown(const std::string& path) const {
        GameObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    // A missing element gives a marker holding its path instead of a null access. The failure
    // message then names the element, and a check for a blank text cannot pass by mistake.
    std::string Text(const std::string& path) const {
        auto* t = Get<UIText>(path);
        return t ? t->text : "<missing " + path + ">";
    }
    // These accessors dereference the live instance, so they may be used only while a scene with
    // the overlays is loaded, which SetUp sees to.
    LocalAchievementsScreen& AchievementsScreen() const { return *LocalAchievementsScreen::instance.Get(); }
    LocalLeaderboardsScreen& LeaderboardsScreen() const { return *LocalLeaderboardsScreen::instance.Get(); }
    LocalAdScreen& AdScreen() const { return *LocalAdScreen::instance.Get(); }
    LocalSharePanel& SharePanel() const { return *LocalSharePanel::instance.Get(); }
    LocalGameServices& Services() { return systems->GameServices(); }

    // Holds no value when USER was not set before the test.
    std::optional<std::string> savedUser;
};

// Position of an achievement in the catalogue, or -1 for an unknown id. The path built from it
// then ends in "Card-1", which a failed text check prints.
int CardOf(const char* id) {
    auto list = GameServicesCatalogue::Achievements();
    for (size_t i = 0; i < list.size(); ++i)
        if (std::string(list[i].id) == id) return static_cast<int>(i);
    return -1;
}
// The cards are numbered in catalogue order, so the third entry of the catalogue is found at
// Card2.
std::string Card(const char* id) { return "Overlays/Services/Achievements/Card" + std::to_string(CardOf(id)); }
}  // namespace

// Covers the whole life of the screen: opened by the button, filled from catalogue and service,
// blocking the menu, closed by Back, then opened again by the service and closed by escape.
TEST_F(LocalScreensTest, TheAchievementsButtonShowsEveryAchievementUnlockedOrLocked) {
    Services().ReportProgress(GPGSIds::achievement_69, 100);
    Services().ReportProgress(GPGSIds::achievement_classic, 40);  // progress short of 100 stays locked
    Click("MainMenuScreen/Achievements");
    ASSERT_TRUE(AchievementsScreen().IsShown());
    EXPECT_TRUE(Shown("Overlays/Services/Achievements"));
    EXPECT_FALSE(Shown("Overlays/Services/Leaderboards"));
    EXPECT_EQ(Text("Overlays/Services/Title"), "ACHIEVEMENTS");
    EXPECT_EQ(Text("Overlays/Services/Subtitle"), "1 of 11 unlocked");

    // The subtitle above has the same count written into it, so both numbers change together when
    // the catalogue grows.
    EXPECT_EQ(GameServicesCatalogue::Achievements().size(), 11u);
    for (const auto& a : GameServicesCatalogue::Achievements()) {
        EXPECT_EQ(Text(Card(a.id) + "/Title"), a.title);
        EXPECT_FALSE(Text(Card(a.id) + "/Description").empty()) << a.id;
    }
    EXPECT_EQ(Text(Card(GPGSIds::achievement_69) + "/Title"), "Nice");
    // The expected time is read back from the service and formatted by the screen's own function,
    // so the check depends neither on the clock nor on the time zone.
    int64_t at = Services().Achievements().at(0).unlockedAt;
    EXPECT_EQ(Text(Card(GPGSIds::achievement_69) + "/Status"), "Unlocked " + LocalAchievementsScreen::LocalTime(at));
    EXPECT_EQ(Text(Card(GPGSIds::achievement_classic) + "/Status"), "Locked");
    EXPECT_EQ(Text(Card(GPGSIds::achievement_kill_all_bosses) + "/Status"), "Locked");

    // The screen covers the menu: a click on the PLAY button below does nothing.
    ClickAt({640, 0.47f * 720});
    // One more frame, so that a scene load set off by the click would have shown itself by now.
    Step();
    EXPECT_EQ(engine->ActiveSceneIndex(), 1);

    Click("Overlays/Services/Back");
    EXPECT_FALSE(AchievementsScreen().IsShown());
    EXPECT_FALSE(LeaderboardsScreen().IsShown());
    EXPECT_FALSE(Shown("Overlays/Services"));
    // Back has to withdraw the request as well as hide the objects, because the screen opens and
    // closes by what the service has requested.
    EXPECT_EQ(Services().RequestedScreen(), "");

    Services().ShowAchievementsScreen();
    Step();
    EXPECT_TRUE(Shown("Overlays/Services"));
    Tap("escape");
    EXPECT_FALSE(Shown("Overlays/Services"));
    EXPECT_EQ(Services().RequestedScreen(), "");
    EXPECT_EQ(Warnings(), 0) << LogText();
}

TEST_F(LocalScreensTest, TheLeaderboardsShowThePlayersBestOnEachBoardWithTheirName) {
    // The best score is posted twice in the middle, with a lower one before and after it. The
    // board must keep 450, neither the first nor the last post, and the repeat must not add a row.
    for (int score : {120, 450, 450, 120}) Services().ReportScore(score, GPGSIds::leaderboard_high_score, {});
    // The drink board is left without a post here, so that its "No scores yet" line can be checked
    // next to two filled boards.
    Services().ReportScore(30, GPGSIds::leaderboard_kill_score, {});
    Services().ShowLeaderboardsScreen();
    Step();
    ASSERT_TRUE(LeaderboardsScreen().IsShown());
    EXPECT_FALSE(Shown("Overlays/Services/Achievements"));
    EXPECT_EQ(Text("Overlays/Services/Title"), "LEADERBOARDS");
    EXPECT_EQ(Text("Overlays/Services/Subtitle"), "Player: tester");

    const std::string boards = "Overlays/Services/Leaderboards/";
    EXPECT_EQ(Text(boards + "Board0/Title"), "High score");
    EXPECT_EQ(Text(boards + "Board0/Row0/Score"), "450");
    EXPECT_EQ(Text(boards + "Board0/Row0/Name"), "tester");
    EXPECT_EQ(Text(boards + "Board0/Row0/Rank"), "1.");
    EXPECT_FALSE(Shown(boards + "Board0/Row1")) << "one row for the player, however often posted";
    EXPECT_FALSE(Shown(boards + "Board0/Empty"));

    EXPECT_EQ(Text(boards + "Board1/Title"), "Drink points");
    EXPECT_TRUE(Shown(boards + "Board1/Empty"));
    EXPECT_EQ(Text(boards + "Board1/Empty"), "No scores yet");
    EXPECT_FALSE(Shown(boards + "Board1/Row0"));

    EXPECT_EQ(Text(boards + "Board2/Title"), "Kills");
    EXPECT_EQ(Text(boards + "Board2/Row0/Score"), "30");

    // A score posted while the screen is open shows up.
    Services().ReportScore(999, GPGSIds::leaderboard_drink_score, {});
    // The open screen has to refresh itself within a frame: the line for an empty board gives way
    // to the first row.
    Step();
    EXPECT_FALSE(Shown(boards + "Board1/Empty"));
    EXPECT_EQ(Text(boards + "Board1/Row0/Score"), "999");

    Click("Overlays/Services/Back");
    EXPECT_FALSE(Shown("Overlays/Services"));
    EXPECT_EQ(Services().RequestedScreen(), "");
}

TEST_F(LocalScreensTest, TheLeaderboardsButtonOpensTheScreenOnceSignedIn) {
    Click("MainMenuScreen/Leaderboards");
    // Unlike the achievements button, this one waits for the sign-in to finish first. The extra
    // tenth of a second carries the test past the end of that delay.
    StepSeconds(LocalGameServices::signInDelay + 0.1);
    EXPECT_TRUE(LeaderboardsScreen().IsShown());
    EXPECT_TRUE(Shown("Overlays/Services/Leaderboards"));
}

// No input is given here: withdrawing the request in the service must be enough to hide the
// screen.
TEST_F(LocalScreensTest, ARequestClearedElsewhereClosesTheScreen) {
    Services().ShowAchievementsScreen();
    Step();
    ASSERT_TRUE(Shown("Overlays/Services"));
    Services().ClearRequestedScreen();
    Step();
    EXPECT_FALSE(Shown("Overlays/Services"));
}

// Follows two unlocks through the notice: the first shows at once, the second waits its turn, and
// both outlast a scene change without stopping the game or taking its clicks.
TEST_F(LocalScreensTest, AnUnlockShowsANoticeInTheCornerForAFewSecondsWhilePlayGoesOn) {
    const std::string notice = "Overlays/Notice";
    Services().ReportProgress(GPGSIds::achievement_classic, 40);  // short of 100: no word
    Step();
    EXPECT_FALSE(Shown(notice));

    Services().ReportProgress(GPGSIds::achievement_69, 100);
    // Both unlocks arrive before the next frame, so the notice has to queue them in the order they
    // were reported, "Nice" before "First Round".
    Services().ReportProgress(GPGSIds::achievement_classic, 100);
    Step();
    ASSERT_TRUE(Shown(notice));
    EXPECT_EQ(Text(notice + "/Edge/Body/Title"), "Nice");
    EXPECT_EQ(Text(notice + "/Edge/Body/Heading"), "ACHIEVEMENT UNLOCKED");
    auto corner = UISystem::ElementCentre(notice + "/Edge");
    ASSERT_TRUE(corner);
    // In the 1280x720 window this means right of x = 768 and, with y counted from the top, above y
    // = 216.
    EXPECT_GT(corner->x, 0.6f * 1280) << "in the top right corner,";
    EXPECT_LT(corner->y, 0.3f * 720) << "below the score, clear of the play";

    Click("MainMenuScreen/Play");  // the notice takes no input
    Step(2);
    EXPECT_EQ(engine->ActiveSceneIndex(), 2);
    EXPECT_FALSE(engine->IsPaused());
    EXPECT_TRUE(Shown(notice)) << "kept over the scene that loaded";

    // The first notice has already been up for the few frames of the click and the load, so one
    // full period more ends it and leaves the second one just begun. The next wait adds a tenth of
    // a second to run past the second one's end.
    StepSeconds(LocalUnlockNotice::instance->noticeSeconds);
    ASSERT_TRUE(Shown(notice)) << "the second unlock follows the first";
    EXPECT_EQ(Text(notice + "/Edge/Body/Title"), "First Round");
    StepSeconds(LocalUnlockNotice::instance->noticeSeconds + 0.1);
    EXPECT_FALSE(Shown(notice));

    // A repeated report for an unlocked achievement must not bring the notice back.
    Services().ReportProgress(GPGSIds::achievement_69, 100);  // unlocked already
    Step();
    EXPECT_FALSE(Shown(notice));
    EXPECT_EQ(Warnings(), 0) << LogText();
}

TEST_F(LocalScreensTest, TheTestAdPausesGameAndSoundAndClosesOnlyAfterThreeRealSeconds) {
    ASSERT_TRUE(systems->Ads().IsReady("video"));
    systems->Ads().Show("video");
    Step();
    ASSERT_TRUE(AdScreen().AdShowing());
    EXPECT_TRUE(Shown("Overlays/Ad"));
    EXPECT_EQ(Text("Overlays/Ad/Banner/Title"), "TEST ADVERTISEMENT");
    EXPECT_TRUE(engine->IsPaused());
    EXPECT_TRUE(systems->Audio().IsPaused());
    EXPECT_EQ(Text("Overlays/Ad/Countdown"), "You can close this ad in 3 s");

    // Game ticks stop while the ad is up, but the ad's countdown goes on with real time, which
    // StepSeconds still moves forward.
    int64_t frozen = Time::Ticks();
    StepSeconds(2.5);
    EXPECT_EQ(Time::Ticks(), frozen) << "game time stands still under the ad";
    // About half a second of the three is left, and the countdown rounds it up to 1 instead of
    // showing 0 too early.
    EXPECT_EQ(Text("Overlays/Ad/Countdown"), "You can close this ad in 1 s");
    // Tries the button, the key and the direct call in turn. The frames they spend count towards
    // the three seconds too, so they have to fit well within the half second that is left.
    Click("Overlays/Ad/Close");
    Tap("escape");
    AdScreen().CloseAd();
    Step();
    EXPECT_TRUE(AdScreen().AdShowing()) << "nothing closes the ad before 3 s";

    StepSeconds(0.5);
    EXPECT_EQ(Text("Overlays/Ad/Countdown"), "You can close this ad now");
    Click("Overlays/Ad/Close");
    // Checked straight after the click, without a further step: closing the ad resumes game and
    // sound within the click's own frames.
    EXPECT_FALSE(AdScreen().AdShowing());
    EXPECT_FALSE(Shown("Overlays/Ad"));
    EXPECT_FALSE(engine->IsPaused());
    EXPECT_FALSE(systems->Audio().IsPaused());
    Step();
    EXPECT_GT(Time::Ticks(), frozen);
}

TEST_F(LocalScreensTest, TheAdStaysOverASceneThatLoadsUnderIt) {
    // The address is kept to tell the overlay that lived through the load from a new one of the
    // same name.
    GameObject* overlays = &AdScreen().Object();
    systems->Ads().Show("video");
    // The menu scene brings its own "Overlays" object, so loading it again under the ad would
    // leave two if the newcomer did not give way.
    engine->LoadScene(1);
    Step(2);
    ASSERT_TRUE(AdScreen().AdShowing());
    EXPECT_EQ(&AdScreen().Object(), overlays) << "the same overlay, kept across the load";
    int roots = 0;
    // Adds one for each root with that name, as a true comparison counts as 1.
    for (auto* root : engine->Roots()) roots += root->name == "Overlays";
    EXPECT_EQ(roots, 1) << "the new scene's copy removed itself";
    ASSERT_NE(MainMenu::instance.Get(), nullptr);
    EXPECT_FALSE(MainMenu::instance->HasStarted()) << "the new scene waits under the ad";

    StepSeconds(3);
    Click("Overlays/Ad/Close");
    EXPECT_FALSE(engine->IsPaused());
    // The waiting menu starts in the first frame after the pause has ended.
    Step();
    EXPECT_TRUE(MainMenu::instance->HasStarted());
}

namespace {
// The share panel over the menu, with a picture on disk: left half red, right half blue.
class LocalSharePanelTest : public LocalScreensTest {
protected:
    void SetUp() override {
        LocalScreensTest::SetUp();
        // A folder of its own for each test, so that runs side by side do not write to the same
        // picture.
        dir = UniqueTempPath("harvok-overlays");
        fs::create_directories(dir);
        Image image;
        image.width = 64;
        image.height = 36;
        image.rgba.resize(64 * 36 * 4);
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 64; ++x) {
                // Rows lie one after another with four bytes to a pixel: the pixel at x = 32, y =
                // 1 starts at byte (64 + 32) * 4 = 384.
                uint8_t* p = &image.rgba[(static_cast<size_t>(y) * 64 + x) * 4];
                p[0] = x < 32 ? 230 : 20, p[1] = 20, p[2] = x < 32 ? 20 : 230, p[3] = 255;
            }
        // The space in the file name is part of the test: the path must come through loading and
        // display unchanged.
        picture = (dir / "shared img.png").string();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its picture.
        ASSERT_TRUE(Capture::SavePng(image, picture));
    }
    // The game goes first and the folder after it, so the picture stays on disk as long as an
    // overlay could still ask for it.
    void TearDown() override {
        LocalScreensTest::TearDown();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string picture;
};
}  // namespace

TEST_F(LocalSharePanelTest, AShareRequestShowsPictureSubjectTextAndPathUntilClosed) {
    std::string text = SocialShare::MessageFor(2, 1234);
    systems->Share().Share({picture, "Harvok 2020", text});
    Step();
    ASSERT_TRUE(SharePanel().ShareShowing());
    EXPECT_TRUE(Shown("Overlays/Share"));
    EXPECT_EQ(Text("Overlays/Share/Subject"), "Harvok 2020");
    EXPECT_EQ(Text("Overlays/Share/Text"), text);
    EXPECT_EQ(Text("Overlays/Share/Outcome"), "") << "headless, there is no clipboard to claim a copy on";
    EXPECT_EQ(Text("Overlays/Share/Path"), "Picture: " + picture);
    // The pointer is used again after the panel has closed, which relies on closing to hide the
    // panel's objects and not destroy them.
    auto* shown = Get<UIPicture>("Overlays/Share/Picture");
    EXPECT_EQ(shown->Picture().width, 64);
    EXPECT_EQ(shown->Picture().height, 36);

    Click("Overlays/Share/Close");
    EXPECT_FALSE(systems->Share().Open());
    EXPECT_FALSE(Shown("Overlays/Share"));
    // The closed panel lets go of the pixels, so a hidden panel does not hold a picture in memory.
    EXPECT_TRUE(shown->Picture().Empty());

    // The same request again opens the panel again.
    systems->Share().Share({picture, "Harvok 2020", text});
    Step();
    EXPECT_TRUE(Shown("Overlays/Share"));
    Tap("escape");
    EXPECT_FALSE(systems->Share().Open());
    EXPECT_EQ(Warnings(), 0) << LogText();
}

// With a video device the text really is on the clipboard, and only then does the panel say so.
TEST_F(LocalSharePanelTest, TheTextIsOnTheClipboardWhenThePanelSaysSo) {
    // SDL's clipboard needs the video subsystem, which the other tests run without. The panel must
    // find it ready when it handles the request, so it starts first.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::string text = SocialShare::MessageFor(4, 77);
    systems->Share().Share({picture, "Harvok 2020", text});
    Step();
    // SDL hands out a buffer that the caller must release with SDL_free, and the clipboard has to
    // be read before the video subsystem shuts down. The text is therefore copied into a string
    // first.
    char* copied = SDL_GetClipboardText();
    std::string onClipboard = copied ? copied : "";
    SDL_free(copied);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_EQ(onClipboard, text);
    EXPECT_EQ(Text("Overlays/Share/Outcome"), "Text copied to the clipboard");
    EXPECT_EQ(systems->Share().Outcome(), "Text copied to the clipboard");
}

// A browser's outcome comes after the request, when its share sheet or download is done: the panel
// shows it as it arrives, for the open request only (an older or a closed request's is old news).
TEST_F(LocalSharePanelTest, AnOutcomeReportedLaterShowsForTheOpenRequestOnly) {
    systems->Share().Share({picture, "Harvok 2020", "first"});
    Step();
    // The count after a request serves as that request's number, so the second one is first + 1 in
    // the reports below.
    int first = systems->Share().RequestCount();
    systems->Share().Share({picture, "Harvok 2020", "second"});
    Step();
    // Delivered after the panel's update, an outcome shows on the next frame.
    BrowserShare::Report({first, "Shared"});
    Step(2);
    EXPECT_EQ(Text("Overlays/Share/Outcome"), "") << "the first request's outcome is not the second's";
    BrowserShare::Report({first + 1, "Picture saved to your downloads"});
    Step(2);
    EXPECT_EQ(Text("Overlays/Share/Outcome"), "Picture saved to your downloads");

    Click("Overlays/Share/Close");
    // The number still matches the latest request, but the panel is closed, so this report must
    // not replace the outcome already kept.
    BrowserShare::Report({first + 1, "Shared"});
    Step(2);
    EXPECT_EQ(systems->Share().Outcome(), "Picture saved to your downloads") << "closed, it takes no more news";
    systems->Share().Share({picture, "Harvok 2020", "third"});
    Step();
    EXPECT_EQ(Text("Overlays/Share/Outcome"), "") << "a new request starts with nothing said";
}

// Escape closes only the top-most screen that may close now: the ad, then the share panel, then
// the services screen below them.
TEST_F(LocalSharePanelTest, TheBackKeyClosesOneScreenAtATimeFromTheTop) {
    Services().ShowAchievementsScreen();
    systems->Share().Share({picture, "Harvok 2020", "Look at this"});
    systems->Ads().Show("video");
    // One frame brings up the three overlays together, so the order in which escape closes them
    // cannot come from the order in which they opened.
    Step();
    ASSERT_TRUE(AchievementsScreen().IsShown() && SharePanel().ShareShowing() && AdScreen().AdShowing());
    Tap("escape");
    EXPECT_TRUE(AdScreen().AdShowing()) << "the ad cannot close yet, and keeps the key from the others";
    EXPECT_TRUE(SharePanel().ShareShowing());
    StepSeconds(3);
    Tap("escape");
    EXPECT_FALSE(AdScreen().AdShowing());
    EXPECT_TRUE(SharePanel().ShareShowing()) << "one screen for each press";
    Tap("escape");
    EXPECT_FALSE(SharePanel().ShareShowing());
    EXPECT_TRUE(AchievementsScreen().IsShown());
    Tap("escape");
    EXPECT_FALSE(AchievementsScreen().IsShown());
    EXPECT_FALSE(Shown("Overlays/Services"));
}

TEST_F(LocalSharePanelTest, AMissingPictureIsReportedAndTheRestIsShown) {
    // The folder exists but this file was never written, so loading fails while subject and text
    // are still good.
    systems->Share().Share({(dir / "gone.png").string(), "Harvok 2020", "Look at this"});
    Step();
    EXPECT_TRUE(Shown("Overlays/Share"));
    EXPECT_EQ(Text("Overlays/Share/Text"), "Look at this");
    EXPECT_TRUE(Get<UIPicture>("Overlays/Share/Picture")->Picture().Empty());
    EXPECT_TRUE(Logged("cannot read the picture")) << LogText();
}

TEST_F(LocalSharePanelTest, ThePictureIsDrawnIntoItsFrameTheRightWayRound) {
    OffscreenTarget offscreen(1280, 720);
    ASSERT_NE(offscreen.Target(), nullptr) << SDL_GetError();
    offscreen.Attach(systems->Render());
    systems->Share().Share({picture, "Harvok 2020", "Look at this"});
    Step(2);
    Image frame = systems->Render().ReadPixels();
    // The frame has been copied into an image by now, so the target can go before the pixels are
    // looked at.
    offscreen.Release();
    ASSERT_FALSE(frame.Empty());
    ScreenRect area = Get<UIPicture>("Overlays/Share/Picture")->WindowRect();
    // Samples the middle of each half, at a quarter and three quarters of the width, well away
    // from the seam between the colours. A mirrored picture or swapped red and blue channels would
    // fail here.
    Color32 left = frame.Pixel(static_cast<int>(area.x + area.w * 0.25f), static_cast<int>(area.y + area.h * 0.5f));
    Color32 right = frame.Pixel(static_cast<int>(area.x + area.w * 0.75f), static_cast<int>(area.y + area.h * 0.5f));
    // The picture holds 230 and 20, so the limits of 200 and 60 leave room for scaling and
    // rounding.
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 60);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 60);
}

// Every text of every screen, filled with the longest data it gets, fits its box at 1280x720.
TEST_F(LocalSharePanelTest, EveryTextFitsItsBoxAtTheReferenceSize) {
    // Replaces the fixture's short name by a long one. TearDown still restores the value saved
    // before the test.
    setenv("USER", "maximilian.vandenberg", 1);
    for (const auto& a : GameServicesCatalogue::Achievements()) Services().ReportProgress(a.id, 100);
    // Fills the rows with seven-digit scores, the widest used here.
    for (const auto& b : GameServicesCatalogue::Leaderboards())
        for (int i = 0; i < LocalLeaderboardsScreen::boardRows; ++i) Services().ReportScore(9999999 - i, b.id, {});

    ASSERT_NE(FontLibrary::Get(), nullptr);
    const FontLibrary& ttf = *FontLibrary::Get();
    ASSERT_EQ(ttf.Init(), 0) << SDL_GetError();
    std::map<int, TTF_Font*> fonts;
    // Renders each text with SDL_ttf, wrapped at the width of its box, and compares the result
    // with the box. A fatal assertion in here leaves the lambda and not the test.
    auto check = [&](const std::string& screen) {
        std::vector<UIText*> texts;
        Find(screen)->GetComponentsInChildren(texts);
        ASSERT_FALSE(texts.empty()) << screen;
        for (UIText* t : texts) {
            if (t->text.empty()) continue;
            // Rounds to the nearest whole size, as the font is opened by an integer: 17.6 becomes
            // 18.
            int size = static_cast<int>(t->fontSize + 0.5f);
            // The lookup adds a null entry for a new size and the reference fills it in place, so
            // a size is opened once and shared by later texts and screens.
            TTF_Font*& font = fonts[size];
            if (!font) font = ttf.OpenFont(HARVOK_ASSET_DIR "/fonts/DejaVuSans-Bold.ttf", size);
            ASSERT_NE(font, nullptr) << SDL_GetError();
            ScreenRect box = t->WindowRect();
            SDL_Surface* drawn =
                ttf.RenderUTF8_Blended_Wrapped(font, t->text.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(box.w));
            ASSERT_NE(drawn, nullptr) << SDL_GetError();
            EXPECT_LE(drawn->w, box.w) << t->Object().Path() << ": '" << t->text << "'";
            // A long text wraps and grows downwards, so it fails on height. The width check
            // catches a single word too long to be wrapped.
            EXPECT_LE(drawn->h, box.h) << t->Object().Path() << ": '" << t->text << "' wraps past its box";
            SDL_FreeSurface(drawn);
        }
    };

    Services().ShowAchievementsScreen();
    Step();
    check("Overlays/Services");
    Services().ShowLeaderboardsScreen();
    Step();
    check("Overlays/Services");
    LeaderboardsScreen().CloseScreen();

    // Looks for the longest share message among draws 0 to 5, with a seven-digit score in it.
    std::string longest;
    for (int draw = 0; draw < 6; ++draw)
        if (SocialShare::MessageFor(draw, 9999999).size() > longest.size())
            longest = SocialShare::MessageFor(draw, 9999999);
    // The file need not exist: the panel shows the path in any case, and here its length is what
    // matters.
    systems->Share().Share(
        {"/home/maximilian.vandenberg/.local/share/Harvok/Harvok2020/cache/shared img.png", "Harvok 2020", longest});
    Step();
    check("Overlays/Share");
    SharePanel().CloseShare();

    systems->Ads().Show("video");
    Step();
    check("Overlays/Ad");
    // The countdown line changes once the ad may close, so the ad is measured in both states.
    StepSeconds(3);
    check("Overlays/Ad");

    // SDL_ttf needs its fonts closed before it is shut down.
    for (auto& [size, font] : fonts) ttf.CloseFont(font);
    ttf.Quit();
}
