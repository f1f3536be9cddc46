#include <gtest/gtest.h>

#include <filesystem>

#include "platform/phone/LocalGameServices.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {
class LocalGameServicesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        file =
            fs::temp_directory_path() /
            ("harvok-gs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".sqlite");
        fs::remove(file);
        Open();
    }
    void TearDown() override {
        engine->RemoveSystem(services.get());
        services.reset();
        EngineFixture::TearDown();
        fs::remove(file);
    }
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
    bool result = true;
    services->SignIn([&](bool ok) { result = ok; });
    Step(60);
    EXPECT_FALSE(result);
    EXPECT_FALSE(services->IsSignedIn());
}

TEST_F(LocalGameServicesTest, ScoresAndUnlocksPersistBestFirst) {
    int callbacks = 0;
    for (int64_t score : {12, 40, 7}) services->ReportScore(score, "board", [&](bool) { ++callbacks; });
    services->ReportProgress("ach_a", 100.0);
    services->ReportProgress("ach_b", 50.0);  // progress short of 100 unlocks nothing
    Step();
    EXPECT_EQ(callbacks, 3);
    Open();
    EXPECT_EQ(services->Scores("board"), (std::vector<int64_t>{40, 12, 7}));
    EXPECT_TRUE(services->Scores("other").empty());
    ASSERT_EQ(services->Achievements().size(), 1u);
    EXPECT_EQ(services->Achievements()[0].id, "ach_a");
    EXPECT_GT(services->Achievements()[0].unlockedAt, 0);
}

TEST_F(LocalGameServicesTest, ScreensAreRequestedForTheFrontEnd) {
    GameServices::Current().ShowLeaderboardsScreen();
    EXPECT_EQ(services->RequestedScreen(), "leaderboards");
    GameServices::Current().ShowAchievementsScreen();
    EXPECT_EQ(services->RequestedScreen(), "achievements");
}
