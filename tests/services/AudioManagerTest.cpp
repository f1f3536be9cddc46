/*
 * Tests the sound service in running scenes: sounds played and stopped by name, the background
 * track that gives way to them, and its resume. Most tests load a small sound table or start a
 * round, ask for sounds, step game time and then check what is active. Waits are mostly built from
 * clip lengths, so that a check falls just before or after a moment that matters. Two tests also
 * feed JSON straight to the entry reader and look at its error text.
 */
#include <map>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Random.h"
#include "services/AudioManager.h"
#include "support/ArcadeFixture.h"

namespace {
class SoundTableTest : public ArcadeFixture {
protected:
    // Read from the instance on each call, so no pointer is held across a scene load.
    AudioManager* Audio() const { return AudioManager::instance.Get(); }
    // The step after the load runs the first frame, in which the entries get their sources.
    void LoadTable() {
        ASSERT_TRUE(engine->LoadSceneFileNow(HARVOK_TEST_DIR "/fixtures/scenes/sound_table.json"));
        Step();
    }
    // Gives the clip length in seconds of the first entry with this name, or 0 when there is none.
    // It reads through the entry's source, so the first frame must have run.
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
    // The child's name joins the entry's index, counted from 0, and the entry's own name, so the
    // fourth child carries a 3.
    EXPECT_EQ(sounds->Children()[3]->name, "Audio3 PlayerHit");
    auto* source = sounds->Children()[0]->GetComponent<AudioSource>();
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
}

TEST_F(SoundTableTest, TheFirstOfTwoEntriesPlaysAndStopStopsBoth) {
    LoadTable();
    // Started directly, past the lookup by name, so that the second entry is already going when
    // the stop by name comes.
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
    // Stopping a name that is not in the table must be harmless too.
    Audio()->StopSound("Nope");
    EXPECT_TRUE(Audio()->PlayingNames().empty());
}

TEST_F(SoundTableTest, OtherSoundsSilenceTheBackgroundAndItResumesWhileTheRoundRuns) {
    StartRound();
    ASSERT_TRUE(Audio()->SoundActive("LevelBackground"));
    Audio()->PlaySound("PlayerHit");
    EXPECT_FALSE(Audio()->SoundActive("LevelBackground"));
    Audio()->PlaySound("KO");  // the track is already silent: no second resume
    // Ends 0.05 s after the resume falls due, and so before the look 0.1 s after it, which
    // silences the track again if another sound is still playing.
    StepSeconds(Length("PlayerHit") + 0.05);
    EXPECT_TRUE(Audio()->SoundActive("LevelBackground")) << "resumed after the clip ran out";
    Audio()->PlaySound("LevelBackground");
    EXPECT_TRUE(Audio()->SoundActive("LevelBackground")) << "playing the track itself stops nothing";
}

TEST_F(SoundTableTest, NoResumeOnceTheRoundIsOver) {
    StartRound();
    Audio()->PlaySound("PlayerHit");
    // Set while the track is silent and its resume still to come. The wait then runs 0.3 s past
    // the clip's end, beyond both the resume and the look that follows it.
    Gm()->roundOver = true;
    StepSeconds(Length("PlayerHit") + 0.3);
    EXPECT_FALSE(Audio()->SoundActive("LevelBackground"));
}

TEST_F(SoundTableTest, ASoundStillPlayingAfterTheResumeSilencesTheTrackAgain) {
    StartRound();
    float length = Length("PlayerScore");
    Audio()->PlaySound("PlayerScore");
    // With a clip of length L, the second play starts at L - 0.05. The resume comes at L and the
    // look at L + 0.1, which finds the second play still going. The first check is at L + 0.2.
    StepSeconds(length - 0.05);
    Audio()->PlaySound("PlayerScore");  // started again; the track is silent, so no second resume
    StepSeconds(0.25);
    EXPECT_FALSE(Audio()->SoundActive("LevelBackground")) << "silenced again 0.1 s after the resume";
    // This reaches 2L + 0.7, which is 0.75 s after the second play ended, so a late resume would
    // have shown by now.
    StepSeconds(length + 0.5);
    EXPECT_FALSE(Audio()->SoundActive("LevelBackground")) << "and stays silent";
}

TEST_F(SoundTableTest, TheResumeLooksAgainATenthOfASecondLater) {
    StartRound();
    float length = Length("PlayerHit");
    Audio()->PlaySound("PlayerHit");
    StepSeconds(length + 0.05);
    ASSERT_TRUE(Audio()->SoundActive("LevelBackground")) << "resumed after the clip ran out";
    // Play on the entry itself does not silence the track as PlaySound does, so only the later
    // look can notice this sound.
    for (auto& s : Audio()->sounds)
        if (s.name == "PlayerHit") s.Play();  // started again behind the service's back
    // Moves from 0.05 s to 0.15 s after the clip's end, across the look at 0.1 s.
    StepSeconds(0.1);
    EXPECT_FALSE(Audio()->SoundActive("LevelBackground")) << "the look 0.1 s after the resume finds it playing";
}

TEST_F(SoundTableTest, TheEnemyHitSoundsAreDrawnTwoTwoAndOneInFive) {
    StartRound();
    // A fixed seed makes the draws, and so the counts below, the same on each run.
    Random::Seed(2020);
    std::map<std::string, int> played;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        // Clears the sound of the draw before, which would otherwise be counted again.
        Audio()->StopAllSound();
        Audio()->KillSoundB();
        for (const char* name : {"Ehit01", "Ehit02", "Ehit03"}) played[name] += Audio()->SoundActive(name);
    }
    EXPECT_EQ(played["Ehit01"] + played["Ehit02"] + played["Ehit03"], draws) << "one sound a hit";
    // Of 2000 draws, 800, 800 and 400 are expected, each within 80.
    EXPECT_NEAR(played["Ehit01"], draws * 2 / 5, draws / 25);
    EXPECT_NEAR(played["Ehit02"], draws * 2 / 5, draws / 25);
    EXPECT_NEAR(played["Ehit03"], draws / 5, draws / 25);
}

TEST(SoundEntryTest, AFaultyEntryIsReportedWithItsKey) {
    struct NoObjects : LoadContext {
        GameObject* ResolveObject(const std::string&) override { return nullptr; }
        GameObject* ResolveTemplate(const std::string&) override { return nullptr; }
    } ctx;
    struct Case {
        const char* json;
        // Text that the error must contain, so that the reader of a faulty table can find the
        // entry's mistake.
        const char* key;
    } cases[] = {{R"({"name": "A", "soundLoop": "yes"})", "soundLoop"},
                 {R"({"name": 3})", "name"},
                 {R"({"name": "A", "volume": 1})", "volume"},
                 {R"("PlayerHit")", "expected a sound entry"}};
    for (const Case& c : cases) {
        Sound sound;
        // Read returns the error text, which is empty when the entry was accepted.
        std::string error = FieldCodec<Sound>::Read(nlohmann::json::parse(c.json), sound, ctx);
        EXPECT_NE(error.find(c.key), std::string::npos) << c.json << " gave '" << error << "'";
    }
}

TEST_F(SoundTableTest, AnEntryWithAMissingClipIsWarnedAboutAndStaysInTheTable) {
    LoadTable();
    struct NoObjects : LoadContext {
        GameObject* ResolveObject(const std::string&) override { return nullptr; }
        GameObject* ResolveTemplate(const std::string&) override { return nullptr; }
    } ctx;
    Sound ghost, hit;
    // A clip that cannot be found is no read error: the entry keeps its name, its clip stays null
    // and one warning is logged.
    EXPECT_EQ(FieldCodec<Sound>::Read(nlohmann::json::parse(R"({"name": "Ghost", "soundClip": "NoSuchClip"})"),
                                      ghost, ctx),
              "");
    EXPECT_EQ(ghost.name, "Ghost");
    EXPECT_EQ(ghost.soundClip, nullptr);
    EXPECT_EQ(Warnings(), 1) << LogText();
    EXPECT_TRUE(Logged("warning: sound 'Ghost': ")) << LogText();
    EXPECT_EQ(FieldCodec<Sound>::Read(nlohmann::json::parse(R"({"name": "Hit", "soundClip": "PlayerHit"})"), hit, ctx),
              "");
    EXPECT_NE(hit.soundClip, nullptr);
    EXPECT_EQ(Warnings(), 1) << "a clip that exists is not warned about";
}

TEST_F(SoundTableTest, TheLevelUpJinglePlaysTheScoreSoundAfterIt) {
    StartRound();
    Audio()->LevelUpSound();
    EXPECT_TRUE(Audio()->SoundActive("LevelUp"));
    EXPECT_FALSE(Audio()->SoundActive("PlayerScore"));
    // The exact delay is left open: the score sound must have started by 1.5 s and still be
    // playing then.
    StepSeconds(1.5);
    EXPECT_TRUE(Audio()->SoundActive("PlayerScore"));
}

TEST_F(SoundTableTest, TheDumpListsTheSoundsPlayingWhileTheKeptTableLives) {
    Load(1);
    Step();
    // Remembers the first table, to compare with the one in use after the next load.
    Handle<AudioManager> kept(Audio());
    Audio()->PlaySound("LetsGetIt");
    StartRound();  // the round's own table is a newcomer that goes
    EXPECT_EQ(Audio(), kept.Get()) << "one table for the whole run";
    EXPECT_TRUE(Audio()->SoundActive("LetsGetIt")) << "a sound plays on through the load";
    Audio()->PlaySound("PlayerScore");
    // These two are stopped so that PlayerScore is the only name left for the dump; playing it has
    // already silenced the background track.
    Audio()->StopSound("LevelStart");
    Audio()->StopSound("LetsGetIt");
    auto dump = engine->DumpState();
    EXPECT_EQ(dump["sounds"], nlohmann::json::array({"PlayerScore"}));
    engine->Destroy(&Audio()->Object());
    // The step lets the removal finish before the state is dumped again.
    Step();
    EXPECT_FALSE(engine->DumpState().contains("sounds")) << "no section is left behind by the table that went";
}

TEST_F(SoundTableTest, TheBonusStartTunePlaysForSixSeconds) {
    StartRound();
    Audio()->StopAllSound();
    // The last check comes at 5.9 + 0.2 = 6.1 s. A shorter clip would have ended by itself, and
    // the check would pass without the tune being cut off.
    ASSERT_GT(Length("LevelStart"), 6.1f) << "the tune runs longer than it is let play";
    Audio()->StartBonus();
    EXPECT_TRUE(Audio()->SoundActive("LevelStart"));
    StepSeconds(5.9);
    EXPECT_TRUE(Audio()->SoundActive("LevelStart"));
    StepSeconds(0.2);
    EXPECT_FALSE(Audio()->SoundActive("LevelStart"));
}
