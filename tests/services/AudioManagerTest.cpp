/*
 * Tests playing, stopping and resuming sounds by name through the AudioManager. Some tests load a
 * small fixture scene whose table has a repeated name; the others start a real arcade round, where
 * a background track gives way to other sounds. Timed checks step the engine by a clip's own
 * length plus a margin, so they hold if a clip is replaced by a longer one.
 */
#include "platform/audio/AudioSource.h"
#include "services/AudioManager.h"
#include "support/ArcadeFixture.h"

namespace {
class SoundTableTest : public ArcadeFixture {
protected:
    AudioManager* Audio() const { return AudioManager::instance.Get(); }
    void LoadTable() {
        ASSERT_TRUE(engine->LoadSceneFileNow(HARVOK_TEST_DIR "/fixtures/scenes/sound_table.json"));
        Step();
    }
    // Takes the first entry of that name; an unknown name gives 0, which would cut a wait down to
    // its margin alone.
    float Length(const std::string& name) const {
        for (const auto& s : Audio()->sounds)
            if (s.name == name) return s.soundSource->ClipLength();
        return 0;
    }
};
}  // namespace

TEST_F(SoundTableTest, EntriesGetTheirOwnSourcesOnTheFirstFrame) {
    LoadTable();
    GameObject* sounds = Find("Sounds");
    ASSERT_EQ(sounds->Children().size(), 5u);
    EXPECT_EQ(sounds->Children()[3]->name, "Audio3 PlayerHit");
    auto* source = sounds->Children()[0]->GetComponent<AudioSource>();
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
}

TEST_F(SoundTableTest, TheFirstOfTwoEntriesPlaysAndStopStopsBoth) {
    LoadTable();
    // Started directly on the entry, since PlaySound by name reaches only the first; now both are
    // playing when StopSound is called.
    Audio()->sounds[2].Play();  // the second "Twice"
    Audio()->PlaySound("Twice");
    EXPECT_TRUE(Audio()->sounds[1].IsPlaying());
    EXPECT_TRUE(Audio()->SoundActive("Twice"));
    Audio()->StopSound("Twice");
    EXPECT_FALSE(Audio()->sounds[1].IsPlaying());
    EXPECT_FALSE(Audio()->sounds[2].IsPlaying());
}

TEST_F(SoundTableTest, AnUnknownNameIsLoggedAndNothingPlays) {
    LoadTable();
    Audio()->PlaySound("Nope");
    EXPECT_TRUE(Logged("warning: E Man! er is geen kaulo sound met de naam Nope"));
    EXPECT_FALSE(Audio()->SoundActive("Nope"));
    Audio()->StopSound("Nope");
    EXPECT_TRUE(Audio()->PlayingNames().empty());
}

TEST_F(SoundTableTest, OtherSoundsSilenceTheBackgroundAndItResumesWhileTheRoundRuns) {
    StartRound();
    ASSERT_TRUE(Audio()->SoundActive("LevelBackground"));
    Audio()->PlaySound("PlayerHit");
    EXPECT_FALSE(Audio()->SoundActive("LevelBackground"));
    Audio()->PlaySound("KO");  // the track is already silent: no second resume
    StepSeconds(Length("PlayerHit") + 0.05);
    EXPECT_TRUE(Audio()->SoundActive("LevelBackground")) << "resumed after the clip ran out";
    Audio()->PlaySound("LevelBackground");
    EXPECT_TRUE(Audio()->SoundActive("LevelBackground")) << "playing the track itself stops nothing";
}

TEST_F(SoundTableTest, NoResumeOnceTheRoundIsOver) {
    StartRound();
    Audio()->PlaySound("PlayerHit");
    // Set while the clip is still playing, so the round is already over when the track would come
    // back.
    Gm()->roundOver = true;
    StepSeconds(Length("PlayerHit") + 0.3);
    EXPECT_FALSE(Audio()->SoundActive("LevelBackground"));
}

TEST_F(SoundTableTest, ASoundStillPlayingAfterTheResumeSilencesTheTrackAgain) {
    StartRound();
    float length = Length("PlayerScore");
    Audio()->PlaySound("PlayerScore");
    StepSeconds(length - 0.05);
    Audio()->PlaySound("PlayerScore");  // started again; the track is silent, so no second resume
    // Now 0.2 s past the first clip's end: the resume has come and, 0.1 s later, the check that
    // silences the track again.
    StepSeconds(0.25);
    EXPECT_FALSE(Audio()->SoundActive("LevelBackground")) << "silenced again 0.1 s after the resume";
    // The second play began 0.05 s before the first would end, so this ends 0.75 s after the
    // second has run out.
    StepSeconds(length + 0.5);
    EXPECT_FALSE(Audio()->SoundActive("LevelBackground")) << "and stays silent";
}

TEST_F(SoundTableTest, TheLevelUpJinglePlaysTheScoreSoundAfterIt) {
    StartRound();
    Audio()->LevelUpSound();
    EXPECT_TRUE(Audio()->SoundActive("LevelUp"));
    EXPECT_FALSE(Audio()->SoundActive("PlayerScore"));
    StepSeconds(1.5);
    EXPECT_TRUE(Audio()->SoundActive("PlayerScore"));
}

TEST_F(SoundTableTest, TheDumpListsTheSoundsPlaying) {
    StartRound();
    Audio()->PlaySound("PlayerScore");
    // The array must match exactly, so the round's opening sound may not still be playing;
    // PlayerScore has already silenced the background track.
    Audio()->StopSound("LevelStart");
    auto dump = engine->DumpState();
    EXPECT_EQ(dump["sounds"], nlohmann::json::array({"PlayerScore"}));
}
