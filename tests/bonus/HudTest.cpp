/*
 * Presses the HUD's buttons or changes the scores behind it, steps frames and reads back texts,
 * visibility and saved best scores. The tests run from the instruction screen through the blinking
 * countdown and the counters to the ending verdict and the buttons that leave the game. Scores
 * reach the screen when a frame is stepped, so a Step stands between writing a score and reading
 * its text. Delays are checked just before and just after they are due. The final test repeats the
 * start of play on the game's own scene.
 */
#include "frontend/AdsManager.h"
#include "support/BonusFixture.h"
#include "support/BonusGameFixture.h"

namespace {
// Reads the object's own switch and ignores its parents, so GoodEnd has to be off itself and not
// merely hidden because Congrats is.
bool Active(GameObject* o) { return o->ActiveSelf(); }
}  // namespace

TEST_F(BonusFixture, TheHudOpensOnTheInstructionScreen) {
    LoadBonus();
    EXPECT_TRUE(Active(Find("_UIManagerB/Instructions")));
    EXPECT_TRUE(Active(Find("_UIManagerB/InGame")));
    for (const char* hidden : {"_UIManagerB/GameOver", "_UIManagerB/InGame/ScoreDisplay", "_UIManagerB/InGame/InfoText",
                               "_UIManagerB/Congrats", "_UIManagerB/Congrats/GoodEnd", "_UIManagerB/Congrats/BadEnd",
                               "_UIManagerB/Congrats/Continue"})
        EXPECT_FALSE(Active(Find(hidden))) << hidden;
}

TEST_F(BonusFixture, TheStartButtonBlinksGetReadyUntilPlayBeginsThenShowsStartAndTheCounters) {
    LoadBonus();
    Press("_UIManagerB/Instructions/Start");
    auto* info = Get<UIText>("_UIManagerB/InGame/InfoText");
    EXPECT_FALSE(Active(Find("_UIManagerB/Instructions")));
    EXPECT_TRUE(Active(&info->Object()));
    EXPECT_EQ(info->text, "Get Ready");
    // Shown for 1 s, then 0.5 s off and 1 s on, over and over.
    std::vector<float> alphas;
    // Samples fall at 0.5, 1, 1.5, 2 and 2.5 s. The text goes off at 1, comes back at 1.5 and goes
    // off again at 2.5, and a sample on a switching frame sees the new value.
    for (int i = 0; i < 5; ++i) {
        StepSeconds(0.5);
        alphas.push_back(info->color.a);
    }
    EXPECT_EQ(alphas, (std::vector<float>{1, 0, 1, 1, 0}));
    EXPECT_FLOAT_EQ(info->color.r, 1) << "the blink keeps the text's colour";
    EXPECT_FALSE(Active(Find("_UIManagerB/InGame/ScoreDisplay")));

    StepUntil([&] { return Gm()->gameIsPlaying; }, 12);
    EXPECT_EQ(info->text, "START!!!") << "on the frame play begins";
    EXPECT_TRUE(Active(Find("_UIManagerB/InGame/ScoreDisplay")));
    // 1.45 s and then 1.55 s enclose the 1.5 s for which START!!! stays.
    StepSeconds(1.45);
    EXPECT_TRUE(Active(&info->Object()));
    StepSeconds(0.1);
    EXPECT_FALSE(Active(&info->Object())) << "gone 1.5 s after START!!!";
    // The blink works through alpha alone. Had it stopped in an off phase without restoring alpha,
    // START!!! would be active yet invisible.
    EXPECT_FLOAT_EQ(info->color.a, 1) << "the blinking stopped with the text shown";
}

// The kill counter and its best follow on any frame, while the drink pair waits for the drink
// flag: 5 points stay unshown and unsaved until he drinks. When the scores fall to 3 and 2, the
// counters go down with them and the bests remain 5 and 12.
TEST_F(BonusFixture, TheCountersShowTheScoresAndTheBestScoresAreKept) {
    LoadBonus();
    auto* drinks = Get<UIText>("_UIManagerB/InGame/ScoreDisplay/DrinkScore");
    auto* kills = Get<UIText>("_UIManagerB/InGame/ScoreDisplay/KillScore");
    Harvok()->drinkPoints = 5;
    Gm()->killScore = 12;
    Step();
    EXPECT_EQ(drinks->text, "0") << "only while he drinks";
    EXPECT_EQ(kills->text, "12");
    EXPECT_EQ(SettingsStore::Main().GetInt("KillHighScore"), 12);
    EXPECT_EQ(SettingsStore::Main().GetInt("DrinkHighScore"), 0);
    Harvok()->drink = true;
    Step();
    EXPECT_EQ(drinks->text, "5");
    EXPECT_EQ(SettingsStore::Main().GetInt("DrinkHighScore"), 5);
    Harvok()->drinkPoints = 3;
    Gm()->killScore = 2;
    Step();
    EXPECT_EQ(drinks->text, "3");
    EXPECT_EQ(SettingsStore::Main().GetInt("DrinkHighScore"), 5) << "a best is never lowered";
    EXPECT_EQ(SettingsStore::Main().GetInt("KillHighScore"), 12);
}

// Points held when the ending is calculated, points added while the panel waits, and the verdict
// expected from their sum.
struct EndingCase {
    int points;
    int earnedDuringWait;
    bool good;
};

class EndingTest : public BonusFixture, public ::testing::WithParamInterface<EndingCase> {};

// The result text is fixed when CalculateEnding is called, but the verdict reads the points about
// 1.5 s later. With 498 and 2 more the panel still says 498 and yet gives the good ending, as the
// total is then 500.
TEST_P(EndingTest, FiveHundredDrinkPointsAtTheVerdictGiveTheGoodEnding) {
    const EndingCase& c = GetParam();
    LoadBonus();
    // Boss mode is switched on so that Continue has something to end; the check after the press
    // would otherwise hold from the start.
    Spawner()->bossMode = true;
    Find("_UIManagerB/Congrats")->SetActive(true);
    Harvok()->drinkPoints = c.points;
    Ui()->CalculateEnding();
    EXPECT_EQ(Get<UIText>("_UIManagerB/Congrats/DrinkResult")->text, std::to_string(c.points));
    Harvok()->drinkPoints += c.earnedDuringWait;
    StepSeconds(1.45);
    EXPECT_FALSE(Active(Find("_UIManagerB/Congrats/Continue")));
    StepSeconds(0.1);
    EXPECT_EQ(Active(Find("_UIManagerB/Congrats/GoodEnd")), c.good);
    EXPECT_EQ(Active(Find("_UIManagerB/Congrats/BadEnd")), !c.good);
    EXPECT_TRUE(Active(Find("_UIManagerB/Congrats/Continue")));
    EXPECT_EQ(Get<UIText>("_UIManagerB/Congrats/DrinkResult")->text, std::to_string(c.points));
    Press("_UIManagerB/Congrats/Continue");
    EXPECT_FALSE(Active(Find("_UIManagerB/Congrats")));
    EXPECT_FALSE(Spawner()->bossMode);
    EXPECT_EQ(Spawner()->badEnding, !c.good);
}

// 500 itself is enough and 499 is not.
INSTANTIATE_TEST_SUITE_P(Verdicts, EndingTest,
                         ::testing::Values(EndingCase{499, 0, false}, EndingCase{500, 0, true},
                                           EndingCase{498, 2, true}, EndingCase{0, 0, false}));

// The button's name under GameOver, whether advertisements run, and the index of the scene it must
// load: 3 for Retry, 1 for Quit.
struct LeaveCase {
    const char* button;
    bool runAds;
    int scene;
};

class LeaveTest : public BonusFixture, public ::testing::WithParamInterface<LeaveCase> {};

// The AdCount key serves as the trace of the request: it must exist after leaving with
// advertisements on and be absent with them off. The scene must change in both cases, so leaving
// never depends on the advertisement setting.
TEST_P(LeaveTest, RetryAndQuitStopTheSoundsAskForAnAdvertisementAndLoadTheirScene) {
    const LeaveCase& c = GetParam();
    LoadBonus();
    AdsManager::instance->runAds = c.runAds;
    Ui()->GameOverScreenActive();
    Step();
    // Gives the button a sound to stop.
    Audio()->PlaySound("PlayerLose");
    Press(std::string("_UIManagerB/GameOver/") + c.button);
    EXPECT_FALSE(Playing("PlayerLose"));
    EXPECT_EQ(SettingsStore::Main().HasKey("AdCount"), c.runAds) << "the advertisement count was asked";
    EXPECT_EQ(engine->ActiveSceneIndex(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeaveTest,
                         ::testing::Values(LeaveCase{"Retry", true, 3}, LeaveCase{"Retry", false, 3},
                                           LeaveCase{"Quit", true, 1}, LeaveCase{"Quit", false, 1}),
                         [](const auto& info) {
                             return std::string(info.param.button) + (info.param.runAds ? "WithAds" : "WithoutAds");
                         });

// A scene index cannot tell a fresh game from the old one, so this looks at the state: the 9 kills
// are gone and a single Player remains. Gm() is asked again after the load, because a pointer
// taken before it would belong to the old scene.
TEST_F(BonusFixture, ARetryStartsTheBonusGameAfresh) {
    LoadBonus();
    Gm()->killScore = 9;
    Ui()->RetryButton();
    Step(2);
    ASSERT_NE(Gm(), nullptr);
    EXPECT_EQ(Gm()->killScore, 0);
    EXPECT_TRUE(Active(Find("_UIManagerB/Instructions")));
    EXPECT_EQ(engine->FindAllWithTag("Player").size(), 1u);
}

// On the game's own opening too, whose walk takes other frames than the small scene's: the
// counters and START!!! come on the very frame play begins, and on no frame before.
class OpeningLengthTest : public BonusGameFixture, public ::testing::WithParamInterface<float> {};

// Visibility is checked before each step, up to the last frame without play, and again on the
// frame where the flag turns true. Counters that came one frame early or late would fail. The
// limit of 60 * 20 frames, 20 s, ends the loop if play never begins.
TEST_P(OpeningLengthTest, TheCountersComeOnTheFramePlayBegins) {
    ASSERT_NO_FATAL_FAILURE(PressStart());
    Step();
    GameObject* harvok = &HarvokCtrl::instance->Object();
    harvok->SetPosition(harvok->Position() + Vec2{GetParam(), 0});  // a walk some frames shorter
    GameObject* counters = Find("_UIManagerB/InGame/ScoreDisplay");
    for (int i = 0; i < 60 * 20 && !BonusGameManager::instance->gameIsPlaying; ++i) {
        ASSERT_FALSE(counters->ActiveSelf());
        Step();
    }
    ASSERT_TRUE(BonusGameManager::instance->gameIsPlaying);
    EXPECT_TRUE(counters->ActiveSelf());
    EXPECT_EQ(Get<UIText>("_UIManagerB/InGame/InfoText")->text, "START!!!");
}

// At speed 1 a frame covers 1/60, about 0.0167, so 0.025 is one and a half frames of walking and
// makes the walk end at another point within a frame.
INSTANTIATE_TEST_SUITE_P(Shifts, OpeningLengthTest, ::testing::Values(0.0f, 0.025f));
