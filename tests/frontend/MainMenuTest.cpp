/*
 * Loads the main menu as scene 1 and checks its look buttons, sub-screens, keyboard focus, reset
 * question and the way it signs in and posts best scores. Some tests call the menu's methods
 * directly, others go through mouse and keys to cover the wiring in the scene as well. Values to
 * be shown or posted are stored before the load, since the menu picks them up from there. Sign-in
 * takes game time, so those tests move along a clock: a back-up attempt 1.5 s in, and a poll once
 * a second that notices the result.
 */
#include <functional>

#include "frontend/GPGSIds.h"
#include "frontend/MainMenu.h"
#include "frontend/PauseMenu.h"
#include "frontend/PlayService.h"
#include "frontend/SocialShare.h"
#include "frontend/UnlockModeUI.h"
#include "platform/phone/LocalGameServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
#include "support/GameFixture.h"

namespace {
class MainMenuTest : public GameFixture {
protected:
    // Null once the menu's scene has gone, so a test that leaves the menu must not go through it
    // afterwards.
    MainMenu* Menu() const { return MainMenu::instance.Get(); }
    LocalGameServices& Services() { return systems->GameServices(); }
    // Asks the canvas, not the object: a hidden screen of this kind stays active with its canvas
    // switched off.
    bool Shown(const std::string& screen) const { return Get<Canvas>(screen)->IsEnabled(); }
};
}  // namespace

TEST_F(MainMenuTest, FirstLaunchCreatesTheLookAndChangesNoButton) {
    Load(1);
    Step();
    EXPECT_TRUE(SettingsStore::Main().HasKey("UnlockMode"));
    EXPECT_EQ(SettingsStore::Main().GetInt("UnlockMode"), 0);
    EXPECT_EQ(Get<UIImage>("MainMenuScreen/AlienLook")->sprite.Name(), "select_alien_off");
    EXPECT_EQ(Get<UIText>("MainMenuScreen/HighScore")->text, "High score: 0");
    // The achievement belongs to the alien look, so the default look must not report it.
    EXPECT_EQ(Services().ReportCount(GPGSIds::achievement_unlockalien), 0);
}

TEST_F(MainMenuTest, AStoredAlienLookIsHighlightedAndReportedOnEveryVisit) {
    SettingsStore::Main().SetInt("UnlockMode", 1);
    SettingsStore::Main().SetInt("HighScore", 321);
    Load(1);
    Step();
    EXPECT_EQ(Get<UIImage>("MainMenuScreen/AlienLook")->sprite.Name(), "select_alien_on");
    EXPECT_EQ(Get<UIImage>("MainMenuScreen/HarvokLook")->sprite.Name(), "select_classic_off");
    // There is one highlight that moves to the chosen button, so equal anchors mean that it sits
    // on that button.
    EXPECT_EQ(Get<UIImage>("MainMenuScreen/Highlight")->anchor, Get<UIImage>("MainMenuScreen/AlienLook")->anchor);
    EXPECT_EQ(Get<UIText>("MainMenuScreen/HighScore")->text, "High score: 321");
    Load(1);
    Step();
    // Two loads of the menu give two reports.
    EXPECT_EQ(Services().ReportCount(GPGSIds::achievement_unlockalien), 2);
}

TEST_F(MainMenuTest, TheLookButtonsStoreTheChoice) {
    Load(1);
    Step();
    // Called without a frame in between, so the store and the pictures must change within the call
    // itself.
    Menu()->Object().GetComponent<UnlockModeUI>()->AlienButton();
    EXPECT_EQ(SettingsStore::Main().GetInt("UnlockMode"), 1);
    EXPECT_EQ(Get<UIImage>("MainMenuScreen/Highlight")->anchor, Get<UIImage>("MainMenuScreen/AlienLook")->anchor);
    Menu()->Object().GetComponent<UnlockModeUI>()->HarvokButton();
    EXPECT_EQ(SettingsStore::Main().GetInt("UnlockMode"), 0);
    EXPECT_EQ(Get<UIImage>("MainMenuScreen/HarvokLook")->sprite.Name(), "select_classic_on");
    EXPECT_EQ(Get<UIImage>("MainMenuScreen/AlienLook")->sprite.Name(), "select_alien_off");
    EXPECT_EQ(Get<UIImage>("MainMenuScreen/Highlight")->anchor, Get<UIImage>("MainMenuScreen/HarvokLook")->anchor)
        << "the highlight follows the choice back";
}

TEST_F(MainMenuTest, ReturnHidesTheBonusScreenFirst) {
    Load(1);
    Step();
    EXPECT_TRUE(Find("BonusScreen")->ActiveSelf()) << "active but hidden, so that its behaviours exist";
    EXPECT_FALSE(Shown("BonusScreen"));
    // Sets up by hand a state with both sub-screens open, to see the order in which Return closes
    // them: the bonus screen on the first call, the share screen on the second.
    Get<Canvas>("MainMenuScreen")->SetEnabled(false);
    Get<Canvas>("BonusScreen")->SetEnabled(true);
    Get<Canvas>("ShareScreen")->SetEnabled(true);
    Menu()->ReturnButton();
    EXPECT_TRUE(Shown("MainMenuScreen"));
    EXPECT_FALSE(Shown("BonusScreen"));
    EXPECT_TRUE(Shown("ShareScreen")) << "only the bonus screen is hidden";
    Menu()->ReturnButton();
    EXPECT_FALSE(Shown("ShareScreen"));
}

TEST_F(MainMenuTest, PlayStartsTheRoundAndReportsItsAchievement) {
    Load(1);
    Step();
    Menu()->PlayButton();
    Step();
    EXPECT_EQ(engine->ActiveSceneIndex(), 2);
    EXPECT_EQ(Services().ReportCount(GPGSIds::achievement_classic), 1);
    Load(1);
    Step();
    Menu()->BonusScreenButton();
    Step();
    EXPECT_EQ(engine->ActiveSceneIndex(), 3) << "the bonus screen's start opens the bonus game";
    // Still the one report from the classic round, so the bonus game adds none.
    EXPECT_EQ(Services().ReportCount(GPGSIds::achievement_classic), 1);
}

TEST_F(MainMenuTest, TheShareScreenReplacesTheMainScreen) {
    Load(1);
    Step();
    Menu()->shareScreenButton();
    EXPECT_FALSE(Shown("MainMenuScreen"));
    EXPECT_TRUE(Shown("ShareScreen"));
}

TEST_F(MainMenuTest, WithoutAnErrorPanelASignInErrorShowsNothing) {
    Load(1);
    Step();
    // An empty handle stands for a scene without the panel; the call must get through and not
    // claim that an error is on display.
    Menu()->ErrorLogin = Handle<GameObject>();
    Menu()->ShowErrorLogin();
    EXPECT_FALSE(Menu()->errorDisplay);
}

// Three different values, so that a score sent to the wrong board would show. One second in, the
// back-up sign-in has not been tried yet; 4.5 s in, it has been answered and the poll has seen it.
TEST_F(MainMenuTest, BestScoresArePostedOnceSignedInAndPolledUntilThen) {
    SettingsStore::Main().SetInt("HighScore", 70);
    SettingsStore::Main().SetInt("DrinkHighScore", 12);
    SettingsStore::Main().SetInt("KillHighScore", 5);
    Load(1);
    Step();
    EXPECT_FALSE(Menu()->_online);
    StepSeconds(1.0);
    EXPECT_TRUE(Services().Scores(GPGSIds::leaderboard_high_score).empty()) << "nothing posted while signed out";
    StepSeconds(3.5);  // the back-up sign-in at 1.5 s has completed, then the poll finds it
    EXPECT_TRUE(Menu()->_online);
    StepSeconds(2.0);
    EXPECT_EQ(Services().Scores(GPGSIds::leaderboard_high_score), std::vector<int64_t>{70});
    EXPECT_EQ(Services().Scores(GPGSIds::leaderboard_drink_score), std::vector<int64_t>{12});
    EXPECT_EQ(Services().Scores(GPGSIds::leaderboard_kill_score), std::vector<int64_t>{5});
    // Long enough for several more polls, which must not post a second time.
    StepSeconds(3.0);
    EXPECT_EQ(Services().Scores(GPGSIds::leaderboard_high_score).size(), 1u) << "once per visit";
}

TEST_F(MainMenuTest, TheMenuFindsASignInWithinASecond) {
    // Makes the back-up sign-in at 1.5 s fail, so that the one asked for below is what the menu
    // finds.
    Services().SetStaySignedOut(true);
    Load(1);
    StepSeconds(1.9);
    ASSERT_FALSE(Menu()->_online);
    Services().SetStaySignedOut(false);
    PlayService::instance->Login();
    // Bounded at 600 frames, about ten seconds, so a sign-in that is never answered fails the
    // check below and does not hang the run.
    for (int frame = 0; frame < 600 && !Services().IsSignedIn(); ++frame) Step();
    ASSERT_TRUE(Services().IsSignedIn());
    Step();
    EXPECT_FALSE(Menu()->_online) << "polled once a second, not every frame";
    // A whole poll period and a little more, so the next poll falls within it wherever the last
    // one was.
    StepSeconds(1.05);
    EXPECT_TRUE(Menu()->_online) << "polled once a second";
}

TEST_F(MainMenuTest, ASignInAnsweredAfterTheMenuHasGoneIsDropped) {
    Services().SetStaySignedOut(true);
    Load(1);
    // Only a tenth of a second after the request, so the answer is still on its way when Play
    // replaces the scene. It then arrives with no menu left, and the round must carry on.
    StepSeconds(1.6);  // the back-up sign-in has asked
    Menu()->PlayButton();
    StepSeconds(1.0);
    EXPECT_EQ(engine->ActiveSceneIndex(), 2);
    EXPECT_EQ(MainMenu::instance.Get(), nullptr);
}

TEST_F(MainMenuTest, AFailedSignInShowsTheErrorPanelAndASuccessfulOneClosesIt) {
    Services().SetStaySignedOut(true);
    Load(1);
    StepSeconds(3.0);
    EXPECT_TRUE(Menu()->errorDisplay);
    EXPECT_TRUE(Find("ErrorLogin")->ActiveSelf());
    EXPECT_FALSE(Menu()->_online);
    Services().SetStaySignedOut(false);
    // The panel is still open from the failure, and the successful answer has to close it without
    // a press on its button.
    PlayService::instance->Login();
    StepSeconds(1.0);
    EXPECT_FALSE(Menu()->errorDisplay);
    EXPECT_FALSE(Find("ErrorLogin")->ActiveSelf());
}

TEST_F(MainMenuTest, ShowLeaderBoardWhileSignedOutShowsTheErrorAndTriesAgain) {
    Services().SetStaySignedOut(true);
    Load(1);
    Step();
    PlayService::instance->ShowLeaderBoard();
    StepSeconds(0.7);
    EXPECT_TRUE(Menu()->errorDisplay);
    // No leaderboard may be asked for while signed out.
    EXPECT_TRUE(Services().RequestedScreen().empty());
    Services().SetStaySignedOut(false);
    StepSeconds(0.7);  // the second attempt succeeds and closes the panel
    EXPECT_FALSE(Menu()->errorDisplay);
}

TEST_F(MainMenuTest, ScoreToLBPostsOnlyToTheThreeBoards) {
    Load(1);
    Step();
    // The score carries the board's number, 100 for board 0 up to 102 for board 2. Boards 3 and -1
    // would send 103 and 99, and comparing whole lists below shows that neither landed anywhere.
    for (int board : {0, 1, 2, 3, -1}) PlayService::instance->ScoreToLB(100 + board, board);
    StepSeconds(1.0);
    EXPECT_EQ(Services().Scores(GPGSIds::leaderboard_high_score), std::vector<int64_t>{100});
    EXPECT_EQ(Services().Scores(GPGSIds::leaderboard_drink_score), std::vector<int64_t>{101});
    EXPECT_EQ(Services().Scores(GPGSIds::leaderboard_kill_score), std::vector<int64_t>{102});
    EXPECT_EQ(PlayService::BoardId(3), nullptr);
}

TEST_F(MainMenuTest, ResetAsksFirstThenDeletesEveryKey) {
    SettingsStore::Main().SetInt("HighScore", 44);
    Load(1);
    Step();
    EXPECT_FALSE(Find("ConfirmReset")->ActiveSelf());
    // A real click on the element, down in one frame and up in the next, so it also checks that
    // the scene ties the button to its action.
    auto press = [&](const std::string& path) {
        auto centre = UISystem::ElementCentre(path);
        ASSERT_TRUE(centre) << path;
        Input::MouseButtonEvent(true, *centre);
        Step();
        Input::MouseButtonEvent(false, *centre);
        Step();
    };
    press("MainMenuScreen/Reset");
    EXPECT_TRUE(Find("ConfirmReset")->ActiveSelf());
    EXPECT_EQ(SettingsStore::Main().GetInt("HighScore"), 44) << "nothing deleted before the answer";
    press("ConfirmReset/Panel/Yes");
    // The key must be gone, not set to zero, even after the frames the click took.
    EXPECT_FALSE(SettingsStore::Main().HasKey("HighScore"));
    EXPECT_FALSE(Find("ConfirmReset")->ActiveSelf());
}

TEST_F(MainMenuTest, TheFocusStartsOnPlayAndReturnStartsTheRound) {
    Load(1);
    Step();
    ASSERT_NE(systems->UI().FocusedButton(), nullptr);
    EXPECT_EQ(systems->UI().FocusedButton()->Object().Path(), "MainMenuScreen/Play");
    // Nothing has moved the focus, so Return must press the button it started on.
    Tap("return");
    Step();
    EXPECT_EQ(engine->ActiveSceneIndex(), 2);
}

namespace {
// A sub-screen of the menu, how it is opened, the button its focus starts on, and what shows once
// Escape has left it.
struct BackCase {
    const char* name;
    // Run after the menu has been loaded afresh, so it can count on the main screen being up and
    // the sub-screens closed.
    std::function<void(GameFixture&)> open;
    const char* firstButton;
    std::function<bool(const GameFixture&)> left;
};
}  // namespace

TEST_F(MainMenuTest, EscapeLeavesEverySubScreenFromItsMainButton) {
    // Builds a check for one path. The object is looked up when the check runs, not here, because
    // each case loads the scene again and replaces the objects.
    auto canvasShown = [](const char* path) {
        return [path](const GameFixture&) { return Engine::Current().Find(path)->GetComponent<Canvas>()->IsEnabled(); };
    };
    // Searches inactive objects too, since the panel is expected to be inactive by then.
    auto inactive = [](const char* path) {
        return [path](const GameFixture&) { return !Engine::Current().FindIncludingInactive(path)->ActiveSelf(); };
    };
    // The bonus screen is opened through its canvas because BonusScreenButton would start the
    // bonus game. The reset question starts on No, so a hasty Return deletes nothing.
    const BackCase cases[] = {
        {"bonus",
         [](GameFixture&) {
             Engine::Current().Find("MainMenuScreen")->GetComponent<Canvas>()->SetEnabled(false);
             Engine::Current().Find("BonusScreen")->GetComponent<Canvas>()->SetEnabled(true);
         },
         "BonusScreen/Start", canvasShown("MainMenuScreen")},
        {"share", [](GameFixture&) { MainMenu::instance->shareScreenButton(); }, "ShareScreen/Back",
         canvasShown("MainMenuScreen")},
        {"sign-in error", [](GameFixture&) { MainMenu::instance->ShowErrorLogin(); }, "ErrorLogin/Panel/Ok",
         inactive("ErrorLogin")},
        {"reset question",
         [](GameFixture&) { Engine::Current().FindIncludingInactive("ConfirmReset")->SetActive(true); },
         "ConfirmReset/Panel/No", inactive("ConfirmReset")},
        {"settings", [](GameFixture&) { PauseMenu::instance->OpenSettings(); },
         "PauseMenu/SettingsScreen/Panel/Music/Up", inactive("PauseMenu/SettingsScreen")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh menu for each case, so a screen left open by one cannot help or hinder the next.
        Load(1);
        Step();
        c.open(*this);
        StepSeconds(0.5);  // the share screen hides BACK while it takes its picture
        UIButton* focused = systems->UI().FocusedButton();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->Object().Path(), c.firstButton);
        Tap("escape");
        EXPECT_TRUE(c.left(*this));
        EXPECT_TRUE(Shown("MainMenuScreen"));
        // Asked again, as the button read before Escape belonged to the screen that was left.
        EXPECT_EQ(systems->UI().FocusedButton()->Object().Path(), "MainMenuScreen/Play") << "back on the menu";
        // Escape must close the sub-screen and stay in the menu's scene.
        EXPECT_EQ(engine->ActiveSceneIndex(), 1);
    }
}
