/*
 * Checks the local game services against a real store file: sign-in, best scores, unlocked
 * achievements and requested screens. Each test gets a fresh file, and calling Open() again plays
 * the part of a relaunch, since a new services object then knows only what the file holds.
 * Callbacks arrive while the engine steps, so tests must step before expecting one, whereas scores
 * and unlocks can be read back right after the report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/phone/LocalGameServices.h"
#include "platform/store/SettingsStore.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
class LocalGameServicesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        file = UniqueTempPath("harvok-gs").string() + ".sqlite";
        fs::remove(file);
        Open();
    }
    // The services leave the engine before they are deleted, as it holds a plain pointer to them.
    // The file goes last, when nothing uses it.
    void TearDown() override {
        engine->RemoveSystem(services.get());
        services.reset();
        EngineFixture::TearDown();
        fs::remove(file);
    }
    // Replaces the services with new ones on the same file. The assignment deletes the old object,
    // so the engine must let go of it first; Activate comes after, so that GameServices::Current()
    // ends up at the new one.
    void Open() {
        if (services) engine->RemoveSystem(services.get());
        services = std::make_unique<LocalGameServices>(file.string());
        services->Activate();
        engine->AddSystem(services.get());
    }
    fs::path file;
    std::unique_ptr<LocalGameServices> services;
};
}  // namespace

TEST_F(LocalGameServicesTest, SignInCompletesLaterThroughItsCallback) {
    std::vector<bool> results;
    GameServices::Current().SignIn([&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(results.empty()) << "never inside the call";
    // Stops one frame short of the delay, when the callback must still be waiting; the two further
    // frames carry it past the delay.
    Step(static_cast<int>(LocalGameServices::signInDelay * 60) - 1);
    EXPECT_TRUE(results.empty());
    Step(2);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(services->IsSignedIn());
}

TEST_F(LocalGameServicesTest, PlayingOfflineFailsSignInAndIsRemembered) {
    services->SetStaySignedOut(true);
    Open();
    EXPECT_TRUE(services->StaysSignedOut());
    // Starts as true so that only a callback reporting failure can make the check below pass.
    bool result = true;
    services->SignIn([&](bool ok) { result = ok; });
    Step(60);
    EXPECT_FALSE(result);
    EXPECT_FALSE(services->IsSignedIn());
}

TEST_F(LocalGameServicesTest, ABoardKeepsThePlayersBestScoreOnceAndUnlocksPersist) {
    int callbacks = 0;
    // Only 12 and the first 40 raise the best; the other three posts change nothing, yet each
    // still gets its callback.
    for (int64_t score : {12, 40, 7, 40, 12}) services->ReportScore(score, "board", [&](bool) { ++callbacks; });
    services->ReportProgress("ach_a", 100.0);
    services->ReportProgress("ach_b", 50.0);          // progress short of 100 unlocks nothing
    services->ReportProgress("ach_c", std::nan(""));  // nor does progress that is not a number
    Step();
    EXPECT_EQ(callbacks, 5) << "a post that changes nothing still completes";
    // What follows is read from the file, not from the memory of the object that took the posts.
    Open();
    EXPECT_EQ(services->Scores("board"), (std::vector<int64_t>{40}));
    EXPECT_TRUE(services->Scores("other").empty());
    services->ReportScore(41, "board", {});
    EXPECT_EQ(services->Scores("board"), (std::vector<int64_t>{41}));
    ASSERT_EQ(services->Achievements().size(), 1u);
    EXPECT_EQ(services->Achievements()[0].id, "ach_a");
    EXPECT_GT(services->Achievements()[0].unlockedAt, 0);
}

// Another launch of the game on the same folder, after these services read the file.
TEST_F(LocalGameServicesTest, AnotherGamesEarlierUnlockAndHigherBestStand) {
    {
        SettingsStore other;
        ASSERT_TRUE(other.Open(file.string()));
        // An achievement's row holds its unlock time, so the 1000 written here is earlier than any
        // time the report below could store.
        other.SetInt("achievement/ach_a", 1000);
        other.SetInt("board/board/best", 90);
    }
    // Both reports have to look at the file again: the services read it before these rows existed.
    // The earlier time stays, and 90 beats the reported 40.
    services->ReportProgress("ach_a", 100.0);
    services->ReportScore(40, "board", {});
    EXPECT_EQ(services->Scores("board"), (std::vector<int64_t>{90}));
    ASSERT_EQ(services->Achievements().size(), 1u);
    EXPECT_EQ(services->Achievements()[0].unlockedAt, 1000);
    EXPECT_TRUE(services->UnlocksThisRun().empty()) << "the other game unlocked it";
    Open();
    EXPECT_EQ(services->Scores("board"), (std::vector<int64_t>{90}));
    EXPECT_EQ(services->Achievements()[0].unlockedAt, 1000);
}

TEST_F(LocalGameServicesTest, AStoreWithARowForEveryPostIsReadAsOneBestScorePerBoard) {
    services.reset();
    {
        SettingsStore old;
        ASSERT_TRUE(old.Open(file.string()));
        // In this layout "count" gives the number of posts and the numbered rows hold one score
        // each. Board b1 has 12, 12, 30 and 5, so its best is 30; b2 has the single score 9.
        const std::map<std::string, int> rows = {
            {"board/b1/count", 4}, {"board/b1/0", 12},    {"board/b1/1", 12}, {"board/b1/2", 30},
            {"board/b1/3", 5},     {"board/b2/count", 1}, {"board/b2/0", 9},  {"achievement/ach_a", 100}};
        for (const auto& [key, value] : rows) old.SetInt(key, value);
    }
    Open();
    EXPECT_EQ(services->Scores("b1"), (std::vector<int64_t>{30}));
    EXPECT_EQ(services->Scores("b2"), (std::vector<int64_t>{9}));
    // A lower score after the conversion must not replace the best taken from the old rows.
    services->ReportScore(20, "b1", {});
    EXPECT_EQ(services->Scores("b1"), (std::vector<int64_t>{30}));

    SettingsStore reread;
    ASSERT_TRUE(reread.Open(file.string()));
    // Compares the whole store, so a single leftover "count" or numbered row would fail the test.
    // The achievement row passes through unchanged.
    EXPECT_EQ(reread.All(),
              (std::map<std::string, int>{{"achievement/ach_a", 100}, {"board/b1/best", 30}, {"board/b2/best", 9}}))
        << "the old rows are gone from the file";
}

// The services only note which screen was asked for; a later request replaces the earlier one.
TEST_F(LocalGameServicesTest, ScreensAreRequestedForTheFrontEnd) {
    GameServices::Current().ShowLeaderboardsScreen();
    EXPECT_EQ(services->RequestedScreen(), "leaderboards");
    GameServices::Current().ShowAchievementsScreen();
    EXPECT_EQ(services->RequestedScreen(), "achievements");
}
