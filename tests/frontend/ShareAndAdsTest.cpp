/*
 * Checks what the share button hands out and how often an advertisement is shown. The share path
 * starts at MainMenu::shareScreenButton, which fills in the score card, waits a little under half
 * a second, captures the frame as a PNG in the cache folder and passes its path and a boast to the
 * local share sheet. Tests of that path need a target to draw into and a data folder of their own,
 * both set up by ShareTest before any scene loads. The advertisement tests need neither: they
 * repeat a request and follow the count kept in the settings store.
 */
#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include "support/TempDir.h"

#include <SDL.h>

#include "frontend/AdsManager.h"
#include "frontend/GPGSIds.h"
#include "frontend/MainMenu.h"
#include "frontend/SocialShare.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/phone/LocalAdvertising.h"
#include "platform/phone/LocalGameServices.h"
#include "platform/phone/LocalShareSheet.h"
#include "platform/render/Capture.h"
#include "platform/render/ImageLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
#include "support/GameFixture.h"
#include "support/OffscreenTarget.h"

namespace fs = std::filesystem;

struct BoastCase {
    int draw;
    std::string expected;
};

class BoastTest : public ::testing::TestWithParam<BoastCase> {};

TEST_P(BoastTest, TheScoreSitsBetweenTheTwoParts) {
    const auto& c = GetParam();
    EXPECT_EQ(SocialShare::MessageFor(c.draw, 0), c.expected);
}

// The texts are compared character for character, spelling and spacing included. Draw 3, for
// example, runs the score straight into the next word: "0points".
INSTANTIATE_TEST_SUITE_P(
    Draws, BoastTest,
    ::testing::Values(
        BoastCase{0,
                  "Woawiee this amazing game from google play, jippie! A true blessing from the gods. I scored 0 "
                  "points in Harvok 2020!"},
        BoastCase{1,
                  "Did you ever hold a bananna to your ear and pretend it was a phone? Hihi, also i scored 0 points in "
                  "Harvok 2020. You can download it from google play. Fun stuff, good times!"},
        BoastCase{2,
                  "My fellow American, i did not have.. relations with that woman. I did however download Harvok 2020 "
                  "from the google play store for my Android mobile phone device and scored 0 points. Fantastic!"},
        BoastCase{3,
                  "Whoever gets a highscore of 1000 points wins a MILLION FICTIONAL DOLLARS!$$$ Transferred through "
                  "the power of imagination. Incredible! So far i got 0points. I'm getting close hihi. PS: found this "
                  "game on google play, it's the best!"},
        BoastCase{
            4,
            "Pew pew pew!! LAZER gun! I download this game from google play for mobile cellphone. 0 is the amount of "
            "points i have aquired while playing Harvok 2020. Points are good, i feel happy. Good Times!"},
        BoastCase{5,
                  "Did you ever play Harvok 2020, how did it make you feel? I scored 0 points, isn't that great? "
                  "Jippie! I am the best!"}));

namespace {
class ShareTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        dataDir = UniqueTempPath("harvok-share");
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        Device::SetDataDir(dataDir.string());
        // Draws into a picture of the screen's size, as a window would, so that there is a frame to capture.
        offscreen = std::make_unique<OffscreenTarget>(Screen::Width(), Screen::Height());
        offscreen->Attach(systems->Render());
    }
    void TearDown() override {
        // The target goes first, while the renderer it was attached to still exists. The folder
        // goes last, after the game that may use it.
        offscreen.reset();
        GameFixture::TearDown();
        fs::remove_all(dataDir);
        Device::SetDataDir("");
    }
    fs::path dataDir;
    std::unique_ptr<OffscreenTarget> offscreen;
};
}  // namespace

TEST_F(ShareTest, TheShareScreenIsCapturedAndHandedToTheShareSheet) {
    SettingsStore::Main().SetInt("HighScore", 1234);
    Load(1);
    Step();
    MainMenu::instance->shareScreenButton();
    EXPECT_EQ(Get<UIText>("ShareScreen/Score")->text, "1234");
    // The two waits bracket the delay: no request after 0.3 seconds, one after 0.5. The capture
    // therefore falls between them.
    StepSeconds(0.3);
    EXPECT_EQ(systems->Share().RequestCount(), 0) << "waits for the screen to be drawn";
    StepSeconds(0.2);
    ASSERT_EQ(systems->Share().RequestCount(), 1);
    const auto& request = *systems->Share().Open();
    EXPECT_EQ(fs::path(request.filePath).filename(), "shared img.png");
    EXPECT_EQ(request.subject, "Harvok 2020");
    EXPECT_NE(request.text.find("1234"), std::string::npos);
    SDL_Surface* picture = ImageLibrary::Get()->Load(request.filePath.c_str());
    ASSERT_NE(picture, nullptr) << SDL_GetError();
    EXPECT_EQ(picture->w, Screen::Width());
    EXPECT_EQ(picture->h, Screen::Height());
    EXPECT_EQ(picture->format->BytesPerPixel, 3) << "24-bit RGB, no alpha";
    SDL_FreeSurface(picture);

    auto firstWrite = fs::last_write_time(request.filePath);
    MainMenu::instance->shareScreenButton();
    StepSeconds(0.5);
    EXPECT_EQ(systems->Share().RequestCount(), 2);
    // Equal times are allowed, since a file system with coarse time stamps can give both writes
    // the same one. The proof of a single file is the count below.
    EXPECT_GE(fs::last_write_time(request.filePath), firstWrite) << "one file, overwritten";
    // Counts every entry of the folder, so a temporary file left behind would fail this too.
    EXPECT_EQ(std::distance(fs::directory_iterator(Device::CacheDir()), fs::directory_iterator()), 1);
}

// A link planted at the picture's temporary name, pointing outside the data folder, neither takes
// the picture nor stops the share.
TEST_F(ShareTest, ALinkPlantedBesideThePictureIsNeverFollowed) {
    fs::path outside = UniqueTempPath("harvok-share-outside");
    std::ofstream(outside) << "precious";
    fs::create_symlink(outside, fs::path(Device::CacheDir()) / "shared img.png.tmp");
    Load(1);
    Step();
    MainMenu::instance->shareScreenButton();
    StepSeconds(0.5);
    ASSERT_EQ(systems->Share().RequestCount(), 1);
    // Had the picture been written through the link, this file would hold image data instead of
    // its one word.
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    SDL_Surface* picture = ImageLibrary::Get()->Load(systems->Share().Open()->filePath.c_str());
    EXPECT_NE(picture, nullptr) << SDL_GetError();
    if (picture) SDL_FreeSurface(picture);
    fs::remove(outside);
}

TEST_F(ShareTest, ThePictureIsTheCardWithoutItsBackButton) {
    Load(1);
    Step();
    MainMenu::instance->shareScreenButton();
    EXPECT_FALSE(Find("ShareScreen/Back")->ActiveSelf()) << "out of the picture";
    StepSeconds(0.5);
    ASSERT_EQ(systems->Share().RequestCount(), 1);
    EXPECT_TRUE(Find("ShareScreen/Back")->ActiveSelf()) << "back once the picture is taken";
}

TEST_F(ShareTest, AnUnlockNoticeOverTheScreenStaysOutOfThePicture) {
    Load(1);
    Step();
    systems->GameServices().ReportProgress(GPGSIds::achievement_69, 100);
    Step();
    MainMenu::instance->shareScreenButton();
    StepSeconds(0.5);
    ASSERT_EQ(systems->Share().RequestCount(), 1);
    // If the notice had already gone, its absence from the picture would say nothing about how the
    // capture treats it.
    ASSERT_TRUE(Find("Overlays/Notice")->ActiveInHierarchy()) << "the notice is still up";
    auto badge = UISystem::ElementCentre("Overlays/Notice/Edge/Body/Badge");
    ASSERT_TRUE(badge);
    // Inside the gold badge, clear of the star at its centre.
    const int x = static_cast<int>(badge->x) - 22, y = static_cast<int>(badge->y) - 22;
    // The saved picture and the current frame both have the screen's size, so one pair of
    // coordinates names the same spot in each.
    Image picture = Capture::LoadPng(systems->Share().Open()->filePath);
    Image shown = Capture::Frame();
    ASSERT_FALSE(picture.Empty());
    ASSERT_FALSE(shown.Empty());
    const Color32 gold = shown.Pixel(x, y);
    // High red with low blue tells gold from white or grey, where blue would be as high as red.
    EXPECT_GT(gold.r, 200) << "the frames after the picture show the notice again";
    EXPECT_LT(gold.b, 120);
    EXPECT_NE(picture.Pixel(x, y), gold);
}

namespace {
// One way to make the share fail: spoil damages the data folder before a scene loads, and logged
// is the message that must result.
struct ShareFailureCase {
    const char* name;
    std::function<void(const fs::path& dataDir)> spoil;
    const char* logged;
};
class ShareFailureTest : public ShareTest, public ::testing::WithParamInterface<ShareFailureCase> {};
}  // namespace

TEST_P(ShareFailureTest, NothingIsSharedNorWrittenOutsideTheDataFolder) {
    const auto& c = GetParam();
    c.spoil(dataDir);
    // A file name without a folder resolves against the working folder, which is where a picture
    // would land if the failed cache path were dropped. A file may already lie there, so the test
    // compares before and after instead of demanding that none exists.
    fs::path stray = fs::current_path() / SocialShare::fileName;
    bool strayBefore = fs::exists(stray);
    Load(1);
    Step();
    MainMenu::instance->shareScreenButton();
    StepSeconds(0.5);
    EXPECT_EQ(systems->Share().RequestCount(), 0);
    EXPECT_TRUE(Logged(c.logged)) << LogText();
    EXPECT_TRUE(Logged("nothing was shared")) << LogText();
    EXPECT_EQ(fs::exists(stray), strayBefore) << "no picture under a bare name in the working folder";
    EXPECT_TRUE(Find("ShareScreen/Back")->ActiveSelf()) << "the player can still leave";
}

// In the first case a plain file takes the name of the cache folder, so no folder of that name can
// be made.
INSTANTIATE_TEST_SUITE_P(
    Failures, ShareFailureTest,
    ::testing::Values(ShareFailureCase{"NoCacheFolder",
                                       [](const fs::path& dir) { std::ofstream(dir / "cache") << "a file"; },
                                       "cannot make the cache folder"},
                      ShareFailureCase{"PictureCannotBeWritten",
                                       [](const fs::path& dir) {
                                           // Puts a folder where the picture should go. The entry
                                           // inside keeps it from being empty, so a simple remove
                                           // cannot clear it away.
                                           fs::create_directories(dir / "cache" / SocialShare::fileName / "x");
                                       },
                                       "cannot write the picture"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
struct LookCase {
    int unlockMode;
    std::vector<std::string> players;
    std::vector<std::string> enemies;
};
// Needs no drawing target or data folder: the test presses the button without stepping a frame
// afterwards, so the delayed capture is never reached. The pictures must be chosen within the
// press itself.
class ShareLookTest : public GameFixture, public ::testing::WithParamInterface<LookCase> {};
}  // namespace

TEST_P(ShareLookTest, ThePicturesAreOfTheChosenLook) {
    const auto& c = GetParam();
    Load(1);
    Step();
    SettingsStore::Main().SetInt("UnlockMode", c.unlockMode);
    auto contains = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::set<std::string> seenPlayers, seenEnemies;
    // If both pictures are equally likely, twelve openings miss one of them with a chance of 2 in
    // 4096, about once in two thousand runs.
    for (int i = 0; i < 12; ++i) {
        // Blanked first, so that each opening is seen to draw both pictures anew.
        Get<UIImage>("ShareScreen/PlayerIMG")->sprite = Sprite();
        Get<UIImage>("ShareScreen/EnemyIMG")->sprite = Sprite();
        MainMenu::instance->shareScreenButton();
        std::string player = Get<UIImage>("ShareScreen/PlayerIMG")->sprite.Name();
        std::string enemy = Get<UIImage>("ShareScreen/EnemyIMG")->sprite.Name();
        EXPECT_TRUE(contains(c.players, player)) << player;
        EXPECT_TRUE(contains(c.enemies, enemy)) << enemy;
        seenPlayers.insert(player);
        seenEnemies.insert(enemy);
    }
    // Each name was also checked against the list of two, so a size of two means exactly the
    // listed pair.
    EXPECT_EQ(seenPlayers.size(), 2u) << "either picture of the look comes up";
    EXPECT_EQ(seenEnemies.size(), 2u) << "either picture of the look comes up";
}

TEST_F(ShareTest, EachBoastComesUpAboutOneTimeInSix) {
    Load(1);
    Step();
    auto* share = Get<SocialShare>("ShareScreen");
    ASSERT_NE(share, nullptr);
    std::map<std::string, int> counts;
    // Counts by the whole text, score included, which works because the score does not change
    // during the loop. An even draw gives 100 of each; the limits of 71 to 129 lie about three
    // standard deviations either side.
    for (int i = 0; i < 600; ++i) ++counts[share->shareMessage()];
    EXPECT_EQ(counts.size(), 6u);
    for (const auto& [message, count] : counts) {
        EXPECT_GT(count, 70) << message;
        EXPECT_LT(count, 130) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Looks, ShareLookTest,
    ::testing::Values(LookCase{0, {"player_win_0", "player_idle_0"}, {"target_idle_0", "target_hit_0"}},
                      LookCase{1, {"alien_win_0", "alien_idle_0"}, {"robot_idle_0", "robot_hit_0"}}));

namespace {
// The setting is the number of requests that pass without an advertisement before one is shown.
// With 1, four requests store 1, show and store 0, store 1, show and store 0: two shown, 0 left in
// the store.
struct AdCase {
    int adPlayCount;
    int storedBefore;  // -1: no key yet
    int requests;
    int shown;
    int storedAfter;  // -1: no key
};
}  // namespace

class AdCountTest : public GameFixture, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AdCountTest, EveryFewRequestsShowOne) {
    const auto& c = GetParam();
    if (c.storedBefore != -1) SettingsStore::Main().SetInt("AdCount", c.storedBefore);
    Load(1);
    Step();
    AdsManager* ads = AdsManager::instance.Get();
    ads->adPlayCount = c.adPlayCount;
    // Drops whatever loading the scene logged, so that the warnings counted below come from the
    // requests alone.
    Log::Clear();
    for (int i = 0; i < c.requests; ++i) ads->ShowAd();
    EXPECT_EQ(systems->Ads().ShownCount(), c.shown);
    // Only a broken count (below zero; -1 here stands for none stored) is warned of, and once.
    EXPECT_EQ(Warnings(), c.storedBefore < -1 ? 1 : 0) << LogText();
    EXPECT_TRUE(systems->Ads().IsTestMode());
    // Checks for the key itself, since a stored 0 and a missing key are different outcomes here.
    if (c.storedAfter < 0)
        EXPECT_FALSE(SettingsStore::Main().HasKey("AdCount"));
    else
        EXPECT_EQ(SettingsStore::Main().GetInt("AdCount"), c.storedAfter);
}

// The last two rows start from counts that normal play does not reach. With 5 stored and a setting
// of 1, the first request shows at once and resets to 0. From INT_MIN the count restarts at 0, so
// three requests go 1, 2, show; only the first finds a broken value, hence one warning.
INSTANTIATE_TEST_SUITE_P(Counts, AdCountTest,
                         ::testing::Values(AdCase{0, -1, 3, 3, -1},  // every request, nothing stored
                                           AdCase{1, -1, 1, 0, 1},   // the first ever request stores 1
                                           AdCase{1, -1, 2, 1, 0}, AdCase{1, -1, 4, 2, 0},
                                           AdCase{2, 0, 2, 0, 2},          // counts 1, 2
                                           AdCase{2, 0, 3, 1, 0},          // the third shows and resets
                                           AdCase{1, 5, 1, 1, 0},          // above the setting: shows at once
                                           AdCase{2, INT_MIN, 3, 1, 0}));  // below zero: counts from 0
