/*
 * Tests when the bonus game's background track stops, stays away and comes back around the hit
 * sound and the snoring. Each test starts with the track playing, changes the drinker's state by
 * writing his fields or destroying objects, and then measures on the stepped clock which sound is
 * active.
 */
#include "support/BonusFixture.h"

namespace {
class BonusSoundTest : public BonusFixture {
protected:
    void SetUp() override {
        BonusFixture::SetUp();
        LoadBonus();
        Audio()->PlaySound("LevelBackground");
    }
    // An unknown name gives 0, which would cut the wait built on it to 0.05 s.
    float Length(const std::string& name) const {
        for (const auto& s : Audio()->sounds)
            if (s.name == name) return s.soundSource->ClipLength();
        return 0;
    }
};
}  // namespace

// The states are set up differently by the two suites: Gone removes the game manager in one and
// the drinker himself in the other.
enum class NpcState { Standing, PassedOut, Dead, Gone };

class BackgroundResumeTest : public BonusSoundTest, public ::testing::WithParamInterface<NpcState> {};

TEST_P(BackgroundResumeTest, TheTrackResumesOnlyWhileTheDrinkerStandsInARunningBonusGame) {
    Audio()->PlaySound("PlayerHit");
    ASSERT_FALSE(Playing("LevelBackground"));
    switch (GetParam()) {
        case NpcState::PassedOut: Harvok()->_passOut = true; break;
        case NpcState::Dead: Harvok()->dead = true; break;
        case NpcState::Gone: engine->Destroy(Find("BonusGameManager")); break;
        default: break;
    }
    StepSeconds(Length("PlayerHit") + 0.05);
    EXPECT_EQ(Playing("LevelBackground"), GetParam() == NpcState::Standing);
}

INSTANTIATE_TEST_SUITE_P(Drinker, BackgroundResumeTest,
                         ::testing::Values(NpcState::Standing, NpcState::PassedOut, NpcState::Dead, NpcState::Gone));

TEST_F(BonusSoundTest, HeSnoresWhileHeLiesAndTheTrackComesBackAfterHeWakes) {
    LieDown();
    EXPECT_TRUE(Audio()->sleepLoopOn);
    EXPECT_FALSE(Playing("LevelBackground"));
    EXPECT_NEAR(StepUntil([&] { return Playing("Sleep"); }, 2), 1.5, 0.02);
    // Cut off by hand so that the next wait sees a new snore and not the rest of this one.
    Audio()->StopSound("Sleep");
    EXPECT_NEAR(StepUntil([&] { return Playing("Sleep"); }, 3), 2.85, 0.02) << "again and again";
    Harvok()->WakeUpDone();
    EXPECT_FALSE(Playing("Sleep"));
    // The loop does not end in the moment he wakes; the 1.6 s are counted from its end.
    StepUntil([&] { return !Audio()->sleepLoopOn; }, 3);
    EXPECT_NEAR(StepUntil([&] { return Playing("LevelBackground"); }, 2), 1.6, 0.02);
}

class SnoreEndTest : public BonusSoundTest, public ::testing::WithParamInterface<NpcState> {};

TEST_P(SnoreEndTest, TheSnoreEndsWithoutTheTrackNearDeathAtDeathOrWhenTheSceneIsGone) {
    LieDown();
    StepSeconds(1.6);
    switch (GetParam()) {
        case NpcState::PassedOut: Harvok()->nearDeath = true; break;  // still lying, near death
        case NpcState::Dead:
            Harvok()->_passOut = false;
            Harvok()->dead = true;
            break;
        default: engine->Destroy(&Harvok()->Object()); break;
    }
    StepUntil([&] { return !Audio()->sleepLoopOn; }, 3);
    EXPECT_FALSE(Playing("Sleep"));
    // Longer than the 1.6 s the track needs to return after a normal waking, so silence here means
    // that it is not coming.
    StepSeconds(2);
    EXPECT_FALSE(Playing("LevelBackground"));
}

INSTANTIATE_TEST_SUITE_P(Ends, SnoreEndTest, ::testing::Values(NpcState::PassedOut, NpcState::Dead, NpcState::Gone));
