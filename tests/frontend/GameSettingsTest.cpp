/*
 * Checks the game's settings from several sides: buttons on the pause menu's settings screen,
 * direct writes to the store, the fullscreen keys, command-line switches and calls to
 * GameSettings. A change is followed to up to three places: the stored value, the label on the
 * screen, and the platform or player state that obeys it. Fullscreen reaches the window as a
 * request that is taken once, so tests empty that slot before an action whose request they want to
 * see. Application, Device and SettingsStore are process-wide, so the fixture puts the platform's
 * switches back after a test. Boot gives a test its own files, and calling it again plays a
 * restart.
 */
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

#include "frontend/GameSettings.h"
#include "frontend/MainMenu.h"
#include "frontend/PauseMenu.h"
#include "frontend/SettingsScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Device.h"
#include "platform/phone/LocalGameServices.h"
#include "services/AudioManager.h"
#include "support/ArcadeFixture.h"

namespace fs = std::filesystem;

namespace {
// Being a plain pointer, it has to become a std::string before another literal can be added to it;
// Label gets by without that because its path is already a string.
constexpr const char* rows = "PauseMenu/SettingsScreen/Panel/";

class GameSettingsTest : public ArcadeFixture {
protected:
    void TearDown() override {
        // The base class goes first, so whatever it does to these switches on its way out is
        // overwritten by the lines below.
        ArcadeFixture::TearDown();
        // The platform's switches outlive a test; they go back to how a plain run starts.
        Application::SetTouchControlsOnDesktop(false);
        Application::SetFullscreen(false);
        bool unused;
        // Taken after SetFullscreen, so that a request left by the test or by that call does not
        // reach the next test.
        Application::TakeFullscreenRequest(unused);
        Device::SetVibrationEnabled(true);
        // The path is empty unless the test called Boot, so tests without a folder delete nothing.
        if (!dataDir.empty()) fs::remove_all(dataDir);
    }

    // A run of the game on files in a folder of its own, as the binary makes them.
    void Boot() {
        // The first call picks the folder and clears what an earlier process with the same id may
        // have left. Later calls in the same test keep its files, which is what makes them a
        // restart and not a first run.
        if (dataDir.empty()) {
            dataDir = fs::temp_directory_path() / ("harvok-settings-" + std::to_string(getpid()));
            fs::remove_all(dataDir);
            fs::create_directories(dataDir);
        }
        // The systems were built on a reference to the engine, so they go before it. Closing the
        // store makes the next Open read the values back from the file.
        systems.reset();
        engine.reset();
        SettingsStore::Main().Close();
        ASSERT_TRUE(SettingsStore::Main().Open((dataDir / "settings.sqlite").string()));
        engine = std::make_unique<Engine>();
        engine->SetAssetDir(HARVOK_ASSET_DIR);
        engine->LoadSceneTable();
        systems = std::make_unique<PlatformSystems>(*engine, dataDir.string(), true);
    }

    // Needs a running round, since the button pressed here sits on the pause screen that Escape
    // brings up.
    void OpenSettings() {
        Tap("escape");
        Press("PauseMenu/PauseScreen/Panel/Settings");
    }
    std::string Label(const std::string& path) const { return Get<UIText>(rows + path)->text; }

    // Empty means that no folder was made yet; Boot and TearDown both rely on that.
    fs::path dataDir;

public:
    // These are public because the checks in the case tables are plain lambdas handed a
    // GameSettingsTest, which could not reach protected members.
    AudioSystem& Audio() { return systems->Audio(); }
    LocalGameServices& Services() { return systems->GameServices(); }
    int Stored(const char* key) const { return SettingsStore::Main().GetInt(key); }
    // Read from the controller in the running scene, so it shows that a change reached the round
    // and not just the store.
    int PlayerScheme() const { return Controller()->mobileCtrlType; }
};

// One press of one button, starting from the first-run defaults, with what the press must lead to.
struct SwitchCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char* button;  // under the settings panel
    const char* label;   // what it shows afterwards
    std::string shown;
    // The table is built before a test object exists, so the check gets its fixture as an argument
    // when it runs.
    std::function<bool(GameSettingsTest&)> applied;
};

class SettingSwitchTest : public GameSettingsTest, public ::testing::WithParamInterface<SwitchCase> {};
}  // namespace

// The mouse goes down and up by hand here, because Press would leave no chance to read the label
// between the two.
TEST_P(SettingSwitchTest, TheScreenStoresAndAppliesIt) {
    const auto& c = GetParam();
    StartRound();
    OpenSettings();
    // The new value shows in the frame of the press, not a frame later.
    auto centre = UISystem::ElementCentre(std::string(rows) + c.button);
    ASSERT_TRUE(centre.has_value()) << c.button;
    Input::MouseButtonEvent(true, *centre);
    Step();
    EXPECT_EQ(Label(c.label), c.shown);
    // The release must not act again: a toggle flipped a second time would show its old label, and
    // a volume would be down by 20.
    Input::MouseButtonEvent(false, *centre);
    Step();
    EXPECT_EQ(Label(c.label), c.shown);
    EXPECT_TRUE(c.applied(*this));
}

// Expected values are one press away from the defaults: 80 % music drops to 70 %, 100 % effects to
// 90 %, and each toggle shows the opposite of its starting state. A new row has to be reckoned
// from the defaults too, as no row sees the changes of another.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingSwitchTest,
    ::testing::Values(
        SwitchCase{"MusicDown", "Music/Down", "Music/Value", "70 %",
                   [](GameSettingsTest& t) {
                       // A stored 70 becomes a group volume of 0.7. The effects staying at 1.0
                       // shows that the two groups do not share a level.
                       return t.Stored("MusicVolume") == 70 && t.Audio().GroupVolume("music") == 0.7f &&
                              t.Audio().GroupVolume("effects") == 1.0f;
                   }},
        SwitchCase{"EffectsDown", "Effects/Down", "Effects/Value", "90 %",
                   [](GameSettingsTest& t) {
                       return t.Stored("EffectsVolume") == 90 && t.Audio().GroupVolume("effects") == 0.9f &&
                              t.Audio().GroupVolume("music") == 0.8f;
                   }},
        SwitchCase{"Vibration", "Vibration/Toggle", "Vibration/Toggle/Label", "OFF",
                   [](GameSettingsTest& t) { return t.Stored("Vibration") == 0 && !Device::VibrationEnabled(); }},
        SwitchCase{"Fullscreen", "Fullscreen/Toggle", "Fullscreen/Toggle/Label", "ON",
                   [](GameSettingsTest& t) {
                       // Starts as false, so the check needs both a waiting request and a true
                       // written by it; && makes sure the value is read after the call.
                       bool on = false;
                       return t.Stored("Fullscreen") == 1 && Application::TakeFullscreenRequest(on) && on;
                   }},
        SwitchCase{"Scheme", "Scheme/Toggle", "Scheme/Toggle/Label", "Halves of the screen",
                   [](GameSettingsTest& t) { return t.Stored("MobileCtrlType") == 0 && t.PlayerScheme() == 0; }},
        SwitchCase{"TouchControls", "TouchControls/Toggle", "TouchControls/Toggle/Label", "ON",
                   [](GameSettingsTest& t) {
                       return t.Stored("TouchControls") == 1 && Application::TouchControlsOnDesktop();
                   }},
        SwitchCase{"Offline", "Offline/Toggle", "Offline/Toggle/Label", "ON",
                   [](GameSettingsTest& t) { return t.Services().StaysSignedOut() && !t.Services().IsSignedIn(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSettingsTest, ASwitchPressedTwiceIsStoredAndAppliedAsItStarted) {
    StartRound();
    // Without this, being signed in at the end would not show that leaving offline mode did it.
    ASSERT_FALSE(Services().IsSignedIn()) << "the round alone signs in nobody";
    OpenSettings();
    bool unused;
    // Drops what the start of the round may have asked for, so the Fullscreen case below sees the
    // request of its own presses.
    Application::TakeFullscreenRequest(unused);
    const std::pair<const char*, std::function<bool(GameSettingsTest&)>> cases[] = {
        {"Vibration", [](GameSettingsTest& t) { return t.Stored("Vibration") == 1 && Device::VibrationEnabled(); }},
        {"Fullscreen",
         [](GameSettingsTest& t) {
             // Starts as the opposite of the expected value. The two presses ask for fullscreen
             // and then for a window, and the one taken must be the latter.
             bool on = true;
             return t.Stored("Fullscreen") == 0 && Application::TakeFullscreenRequest(on) && !on;
         }},
        {"Scheme", [](GameSettingsTest& t) { return t.Stored("MobileCtrlType") == 1 && t.PlayerScheme() == 1; }},
        {"TouchControls",
         [](GameSettingsTest& t) { return t.Stored("TouchControls") == 0 && !Application::TouchControlsOnDesktop(); }},
        {"Offline", [](GameSettingsTest& t) { return !t.Services().StaysSignedOut(); }},
    };
    // The label is read before the first press, so the loop needs no table of default texts; the
    // check then looks at the store and the platform after both presses.
    for (const auto& [row, back] : cases) {
        std::string toggle = std::string(row) + "/Toggle";
        std::string before = Label(toggle + "/Label");
        Press(std::string(rows) + toggle);
        Press(std::string(rows) + toggle);
        EXPECT_EQ(Label(toggle + "/Label"), before) << row;
        EXPECT_TRUE(back(*this)) << row;
    }
    // Back online signs in again, as at the game's start (in game time, so once play goes on).
    Press(std::string(rows) + "Back");
    Press("PauseMenu/PauseScreen/Panel/Resume");
    // Gives the sign-in a second of running game time to be answered.
    StepSeconds(1);
    EXPECT_TRUE(Services().IsSignedIn());
}

TEST_F(GameSettingsTest, FirstRunDefaultsAreShownAndApplied) {
    StartRound();
    OpenSettings();
    EXPECT_EQ(Label("Music/Value"), "80 %");
    EXPECT_EQ(Label("Effects/Value"), "100 %");
    EXPECT_EQ(Label("Vibration/Toggle/Label"), "ON");
    EXPECT_EQ(Label("Fullscreen/Toggle/Label"), "OFF");
    EXPECT_EQ(Label("Scheme/Toggle/Label"), "On-screen buttons");
    EXPECT_EQ(Label("TouchControls/Toggle/Label"), "OFF");
    EXPECT_EQ(Label("Offline/Toggle/Label"), "OFF");
    EXPECT_FLOAT_EQ(Audio().GroupVolume("music"), 0.8f);
    EXPECT_FLOAT_EQ(Audio().GroupVolume("effects"), 1.0f);
    // The on-screen buttons are in force although the key is missing, so neither the round nor the
    // open screen may write the default.
    EXPECT_FALSE(SettingsStore::Main().HasKey("MobileCtrlType")) << "nothing stored before the player chooses";
}

// Values are written straight to the store, past GameSettings and its screen, so they take effect
// only if something reacts to the store itself. The menu's reset must be noticed in the same way
// when it removes the keys.
TEST_F(GameSettingsTest, EveryStoredChangeTakesEffectWhoeverMakesItResetIncluded) {
    Load(1);
    Step();
    auto& store = SettingsStore::Main();
    // An empty optional means that nothing was asked, which a bare bool could not tell from a
    // request to leave fullscreen.
    auto fullscreenAsked = [] {
        bool on = false;
        return Application::TakeFullscreenRequest(on) ? std::optional<bool>(on) : std::nullopt;
    };
    // Empties the slot of whatever loading the menu asked for.
    fullscreenAsked();
    const std::pair<const char*, int> written[] = {
        {"MusicVolume", 30}, {"EffectsVolume", 50}, {"Vibration", 0}, {"Fullscreen", 1}, {"TouchControls", 1}};
    for (const auto& [key, value] : written) store.SetInt(key, value);
    EXPECT_FLOAT_EQ(Audio().GroupVolume("music"), 0.3f);
    EXPECT_FLOAT_EQ(Audio().GroupVolume("effects"), 0.5f);
    EXPECT_FALSE(Device::VibrationEnabled());
    EXPECT_EQ(fullscreenAsked(), std::optional<bool>(true));
    EXPECT_TRUE(Application::TouchControlsOnDesktop());

    // With the keys gone the defaults must come back at once, including a request to leave the
    // fullscreen mode asked for above.
    MainMenu::instance->PPDelete();  // the menu's RESET
    EXPECT_FLOAT_EQ(Audio().GroupVolume("music"), 0.8f);
    EXPECT_FLOAT_EQ(Audio().GroupVolume("effects"), 1.0f);
    EXPECT_TRUE(Device::VibrationEnabled());
    EXPECT_EQ(fullscreenAsked(), std::optional<bool>(false));
    EXPECT_FALSE(Application::TouchControlsOnDesktop());
}

TEST_F(GameSettingsTest, TheWindowsFullscreenKeysChangeTheStoredSetting) {
    Load(1);
    Step();
    Application::PlayerFullscreen(true);  // F11 or Alt+Enter in the window
    EXPECT_EQ(Stored("Fullscreen"), 1);
    bool on = false;
    EXPECT_TRUE(Application::TakeFullscreenRequest(on) && on);
    // From the check above, on still holds true, so finding it false below proves that the second
    // request wrote it.
    Application::PlayerFullscreen(false);
    EXPECT_EQ(Stored("Fullscreen"), 0);
    EXPECT_TRUE(Application::TakeFullscreenRequest(on) && !on);
    // The window left fullscreen on its own while the setting stayed on: the keys still switch it.
    SettingsStore::Main().SetInt("Fullscreen", 1);
    // Takes away the request that storing 1 may have made. The key then stores 1 over 1, so the
    // request expected below cannot depend on the stored value changing.
    Application::TakeFullscreenRequest(on);
    Application::PlayerFullscreen(true);
    EXPECT_TRUE(Application::TakeFullscreenRequest(on) && on);
}

TEST_F(GameSettingsTest, TheOpenSettingsOfAPausedRoundFollowTheFullscreenKeys) {
    StartRound();
    OpenSettings();
    EXPECT_EQ(Label("Fullscreen/Toggle/Label"), "OFF");
    Application::PlayerFullscreen(true);
    // One frame is enough for the label to catch up, even with the round paused.
    Step();
    EXPECT_EQ(Label("Fullscreen/Toggle/Label"), "ON");
}

TEST_F(GameSettingsTest, OnlyTheMusicEntriesAreUnderTheMusicVolume) {
    Load(1);
    Step();
    for (const auto& s : AudioManager::instance->sounds) {
        // These three names are the whole music group and any other sound must be in effects, so a
        // new piece of music has to be added here as well.
        bool music = s.name == "LevelBackground" || s.name == "IntroMusic" || s.name == "LevelStart";
        EXPECT_EQ(s.soundSource->group, music ? "music" : "effects") << s.name;
    }
}

TEST_F(GameSettingsTest, VolumesStepByTenWithinTheirRange) {
    StartRound();
    OpenSettings();
    // The effects start at 100, so this press must change nothing.
    Press(std::string(rows) + "Effects/Up");
    EXPECT_EQ(Stored("EffectsVolume"), 100);
    // Eight presses take 80 to 0; the ninth pushes against the lower end.
    for (int i = 0; i < 9; ++i) Press(std::string(rows) + "Music/Down");
    EXPECT_EQ(Label("Music/Value"), "0 %");
    EXPECT_FLOAT_EQ(Audio().GroupVolume("music"), 0);
    // Going straight to 10 shows that the surplus press was not counted below zero.
    Press(std::string(rows) + "Music/Up");
    EXPECT_EQ(Stored("MusicVolume"), 10);
    // Ten presses take 100 to 0 and the eleventh must stay there.
    for (int i = 0; i < 11; ++i) Press(std::string(rows) + "Effects/Down");
    EXPECT_EQ(Stored("EffectsVolume"), 0);
    EXPECT_EQ(Label("Effects/Value"), "0 %") << "the effects go all the way down too";
    EXPECT_FLOAT_EQ(Audio().GroupVolume("effects"), 0);
}

// The cases run in order on one stored volume. The largest int on top of 80 must stop at 100 and
// not wrap round, and the smallest then brings it to 0. The last two steps do not fit in an int,
// so the call is refused and the volume stays 0; had 1e10 been cut to the range, it would read
// 100.
TEST_F(GameSettingsTest, ACalledVolumeStepOfAnySizeStopsAtTheEndOfTheRange) {
    StartRound();
    auto* screen = Get<SettingsScreen>("PauseMenu/SettingsScreen");
    ASSERT_NE(screen, nullptr);
    struct Case {
        double step;
        int stored;
        bool called;
    } cases[] = {{2147483647.0, 100, true}, {-2147483648.0, 0, true}, {1e10, 0, false}, {-2147483649.0, 0, false}};
    for (const Case& c : cases) {
        // Cleared for each case, so that an empty log speaks for this call alone: a step that is
        // carried out logs nothing, a refused one logs something.
        Log::Clear();
        EXPECT_EQ(screen->CallMethod("MusicVolumeStep", c.step), c.called) << c.step;
        EXPECT_EQ(Stored("MusicVolume"), c.stored) << c.step;
        EXPECT_EQ(Log::Entries().empty(), c.called) << c.step;
    }
}

TEST_F(GameSettingsTest, EverySettingSurvivesARestart) {
    // Replaces the fixture's own engine and store with ones kept in files, before anything is set.
    Boot();
    Load(1);
    Step();
    GameSettings::SetMusicVolume(30);
    GameSettings::SetEffectsVolume(60);
    GameSettings::SetVibration(false);
    GameSettings::SetFullscreen(true);
    GameSettings::SetMobileCtrlType(GameSettings::halvesOfTheScreen);
    GameSettings::SetTouchControls(true);
    GameSettings::SetOffline(true);
    // The process ends: what the platform holds is gone.
    Application::SetTouchControlsOnDesktop(false);
    Application::SetFullscreen(false);
    bool unused;
    Application::TakeFullscreenRequest(unused);
    Device::SetVibrationEnabled(true);

    // Opens the same files again. The platform's switches were just put to the opposite of what
    // was chosen, so the expectations below can be met only by values read back.
    Boot();
    // Goes straight to the round without the menu, so the stored settings must be applied there
    // too.
    Load(2);
    Step();
    EXPECT_FLOAT_EQ(Audio().GroupVolume("music"), 0.3f);
    EXPECT_FLOAT_EQ(Audio().GroupVolume("effects"), 0.6f);
    EXPECT_FALSE(Device::VibrationEnabled());
    bool on = false;
    EXPECT_TRUE(Application::TakeFullscreenRequest(on) && on);
    EXPECT_TRUE(Services().StaysSignedOut());
    EXPECT_TRUE(Gm()->mobileMode) << "touch controls on desktop reach the round";
    EXPECT_TRUE(Find("_UIManager/HUD/MobileControls")->ActiveSelf());
    EXPECT_EQ(Controller()->mobileCtrlType, GameSettings::halvesOfTheScreen);
    OpenSettings();
    EXPECT_EQ(Label("Music/Value"), "30 %");
    EXPECT_EQ(Label("Scheme/Toggle/Label"), "Halves of the screen");
    EXPECT_EQ(Label("Offline/Toggle/Label"), "ON");
}

// The values are broken before the round starts, so its start has to find them. Volumes move to
// the nearest end of 0..100: 250 becomes 100 and -20 becomes 0. A switch or a scheme has no
// nearest value that makes sense, so 7 and -3 give way to the default, 1 for both.
TEST_F(GameSettingsTest, BrokenStoredValuesAreRepairedWithAWarning) {
    auto& store = SettingsStore::Main();
    store.SetInt("MusicVolume", 250);
    store.SetInt("EffectsVolume", -20);
    store.SetInt("Vibration", 7);
    store.SetInt("MobileCtrlType", -3);
    StartRound();
    EXPECT_TRUE(Logged("warning: the setting MusicVolume holds 250, outside 0..100; using 100")) << LogText();
    EXPECT_EQ(store.GetInt("MusicVolume"), 100);
    EXPECT_EQ(store.GetInt("EffectsVolume"), 0);
    EXPECT_EQ(store.GetInt("Vibration"), 1) << "a switch falls back to its default";
    EXPECT_EQ(store.GetInt("MobileCtrlType"), GameSettings::onScreenButtons);
    EXPECT_FLOAT_EQ(Audio().GroupVolume("effects"), 0);
    // Four broken values give one warning apiece; once repaired they must not be reported again.
    EXPECT_EQ(Warnings(), 4);
    // A wrong scheme from a caller is refused, unlike a wrong stored one, which is replaced: the
    // stored choice stays as it was.
    GameSettings::SetMobileCtrlType(5);
    EXPECT_TRUE(Logged("no touch control scheme 5"));
    EXPECT_EQ(store.GetInt("MobileCtrlType"), GameSettings::onScreenButtons);
}

// The rows with 2 tell a default from a cut to the range: Fullscreen and TouchControls go to 0,
// where cutting would give 1.
TEST_F(GameSettingsTest, StoredValuesAtTheEndsOfTheirRangeStayAndJustOutsideAreRepaired) {
    struct Case {
        const char* key;
        int stored;
        int repaired;
    } cases[] = {{"MusicVolume", 101, 100},  {"MusicVolume", -1, 0},    {"EffectsVolume", 101, 100},
                 {"EffectsVolume", -1, 0},   {"MusicVolume", 0, 0},     {"EffectsVolume", 100, 100},
                 {"Vibration", 0, 0},        {"Vibration", 2, 1},       {"Fullscreen", 0, 0},
                 {"Fullscreen", 1, 1},       {"Fullscreen", 2, 0},      {"MobileCtrlType", 0, 0},
                 {"MobileCtrlType", 2, 1},   {"TouchControls", 0, 0},   {"TouchControls", 1, 1},
                 {"TouchControls", 2, 0}};
    for (const Case& c : cases) {
        SettingsStore::Main().SetInt(c.key, c.stored);
        // Cleared after the write, so the warnings counted below come from ApplyAll alone.
        Log::Clear();
        GameSettings::ApplyAll();
        EXPECT_EQ(Stored(c.key), c.repaired) << c.key << " " << c.stored;
        // Keys repaired in earlier rows are within range by now, so just the key of this row can
        // add a warning.
        EXPECT_EQ(Warnings(), c.stored == c.repaired ? 0 : 1) << c.key << " " << c.stored;
    }
}

TEST_F(GameSettingsTest, TheCommandLinesTouchControlsStayOnForTheRun) {
    SettingsStore::Main().SetInt("TouchControls", 0);
    Application::SetTouchControlsOnDesktop(true);  // --mobile
    StartRound();
    EXPECT_TRUE(Application::TouchControlsOnDesktop());
    EXPECT_TRUE(Gm()->mobileMode);
    OpenSettings();
    EXPECT_EQ(Label("TouchControls/Toggle/Label"), "ON");
    // The press starts from the ON in force, not from the stored 0, which would have turned the
    // controls on once more.
    Press(std::string(rows) + "TouchControls/Toggle");
    EXPECT_FALSE(Application::TouchControlsOnDesktop()) << "the player can still turn them off";
}

// --fullscreen and --windowed hold over the stored setting, which stays as it was, until the player
// changes it: the switch then starts from what the window shows.
TEST_F(GameSettingsTest, TheCommandLinesFullscreenHoldsForTheRunUntilThePlayerChangesIt) {
    // The flag is what the command line asked for, and nullopt stands for a run without one, where
    // the stored value decides. The shown field is the state the window must be asked for.
    struct Case {
        int stored;
        std::optional<bool> flag;
        bool shown;
    } cases[] = {{1, false, false}, {0, true, true}, {1, std::nullopt, true}, {0, std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stored << " " << ::testing::PrintToString(c.flag));
        Boot();  // a new run
        SettingsStore::Main().SetInt("Fullscreen", c.stored);
        // Set to the opposite of the expected state before a request is read, so a call that
        // writes nothing cannot pass. This first request comes from the setup and is thrown away.
        bool on = !c.shown;
        Application::TakeFullscreenRequest(on);
        // Held before the round starts, so that applying the settings already finds it.
        Application::HoldFullscreen(c.flag);
        StartRound();
        on = !c.shown;
        EXPECT_TRUE(Application::TakeFullscreenRequest(on));
        EXPECT_EQ(on, c.shown);
        EXPECT_EQ(Stored("Fullscreen"), c.stored) << "the flag is not stored";
        Load(3);  // the window is asked for nothing else in a later scene
        Step();
        // Here it starts as the expected state: no request, or one for the same state, passes, and
        // a request for the other state fails.
        on = c.shown;
        Application::TakeFullscreenRequest(on);
        EXPECT_EQ(on, c.shown);
        OpenSettings();
        EXPECT_EQ(Label("Fullscreen/Toggle/Label"), c.shown ? "ON" : "OFF");
        Press(std::string(rows) + "Fullscreen/Toggle");
        EXPECT_EQ(Label("Fullscreen/Toggle/Label"), c.shown ? "OFF" : "ON");
        EXPECT_TRUE(Application::TakeFullscreenRequest(on));
        EXPECT_EQ(on, !c.shown);
        // In the first case 1 is stored but a window is shown, so the press leads to fullscreen
        // and stores 1 again. A switch working from the stored value would have gone to 0.
        EXPECT_EQ(Stored("Fullscreen"), c.shown ? 0 : 1);
        EXPECT_FALSE(Application::FullscreenHeld());
    }
}

TEST_F(GameSettingsTest, ASchemeChangeMidRoundLetsGoOfAHeldButton) {
    SettingsStore::Main().SetInt("MobileCtrlType", GameSettings::onScreenButtons);
    Application::SetTouchControlsOnDesktop(true);
    StartRound();
    // Starts a move as an on-screen button does. No release follows in this test, so the change of
    // scheme itself has to end it.
    Controller()->ButtonCtrl(false);
    ASSERT_TRUE(Controller()->buttonMoveActive);
    GameSettings::SetMobileCtrlType(GameSettings::halvesOfTheScreen);
    EXPECT_EQ(Controller()->mobileCtrlType, GameSettings::halvesOfTheScreen);
    EXPECT_FALSE(Controller()->buttonMoveActive);
    float x = Player()->Position().x;
    // Ten frames, so that a move still in force would show as a change of position.
    Step(10);
    EXPECT_FLOAT_EQ(Player()->Position().x, x) << "no touch: the player stands";
}
