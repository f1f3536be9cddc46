#include "platform/audio/AudioSource.h"
#include "services/AudioManager.h"
#include "support/ArcadeFixture.h"

namespace {
AudioSource* SourceOf(const char* sound) {
    for (const Sound& s : AudioManager::instance->sounds)
        if (s.name == sound) return s.soundSource.Get();
    return nullptr;
}
}  // namespace

// The hit sound starts with a hit and runs out before a hit starts it again; the winning hit cuts
// it for the level-up jingle.
TEST_F(ArcadeFixture, TheHitSoundIsNotRestartedWhileItPlaysAndTheWinningHitPlaysTheJingle) {
    StartRound();
    StandAtTarget();
    AudioSource* hitSound = SourceOf("PlayerScore");
    ASSERT_NE(hitSound, nullptr);
    EXPECT_FALSE(hitSound->IsPlaying());
    Hit(1);
    ASSERT_TRUE(hitSound->IsPlaying());
    const float started = hitSound->Time();
    Hit(3);
    EXPECT_GT(hitSound->Time(), started + 0.05f) << "not started again";
    StepSeconds(0.5);
    ASSERT_FALSE(hitSound->IsPlaying());
    Hit(1);
    EXPECT_TRUE(hitSound->IsPlaying()) << "a hit after it ran out starts it";
    Target()->_hp = 1;
    Hit(1);
    EXPECT_EQ(Gm()->score, 6) << "the winning hit scores too";
    EXPECT_FALSE(AudioManager::instance->SoundActive("PlayerScore"));
    EXPECT_TRUE(AudioManager::instance->SoundActive("LevelUp"));
}

// Only the player's touch counts, for as long as it lasts: something else coming or going past the
// target changes nothing.
TEST_F(ArcadeFixture, OnlyThePlayerTouchesTheTarget) {
    StartRound();
    GameObject* target = &Target()->Object();
    GameObject* passer = engine->CreateObject("Passer");
    passer->tag = "Projectile";
    Contact contact;
    contact.otherObject = passer;
    engine->DispatchContact(target, contact, true, true);
    EXPECT_FALSE(Target()->inContact) << "not the player";
    Hit(1);
    EXPECT_EQ(Gm()->score, 0);

    StandAtTarget();
    ASSERT_TRUE(Target()->inContact);
    engine->DispatchContact(target, contact, true, false);
    EXPECT_TRUE(Target()->inContact) << "the player still touches it";
    EXPECT_TRUE(Find("Player/PlayerRender")->GetComponent<PlayerAnimation>()->atTarget);
    Hit(1);
    EXPECT_EQ(Gm()->score, 1);

    Player()->SetPosition({0, Player()->Position().y});
    Step(2);
    EXPECT_FALSE(Target()->inContact) << "the player walked away";
    EXPECT_FALSE(Find("Player/PlayerRender")->GetComponent<PlayerAnimation>()->atTarget);
    Hit(1);
    EXPECT_EQ(Gm()->score, 1);
}

// In mobile mode the attack is the on-screen fist; the space key scores nothing.
TEST_F(ArcadeFixture, InMobileModeTheSpaceKeyDoesNotHit) {
    Application::SetTouchControlsOnDesktop(true);
    StartRound();
    Application::SetTouchControlsOnDesktop(false);
    ASSERT_TRUE(Gm()->mobileMode);
    StandAtTarget();
    ASSERT_TRUE(Target()->inContact);
    Hit(2);
    EXPECT_EQ(Gm()->score, 0);
    Press("_UIManager/HUD/MobileControls/Attack");
    EXPECT_EQ(Gm()->score, 1);
}
