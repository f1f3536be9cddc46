#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixLimiter.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/audio/RenderedClipFile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {
// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before setenv runs, since the pointer from getenv may no longer hold
    // after the change.
    ScopedEnv(const char* name, const std::string& value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed again, not left behind as an empty one.
    ~ScopedEnv() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Only the pointer is kept, so the text must outlive this object; the tests pass literals.
    const char* name;
    std::optional<std::string> previous;
};

// Sources on the game's asset folder (TestBlip is 0.11 s long), stepped at 60 frames a second.
class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->SetAssetDir(HARVOK_ASSET_DIR);
        AudioClip::ClearCache();  // each test's clips are made afresh
        // A skip in SetUp returns at once and the test body does not run, so the Step below is
        // passed over as well.
        if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "another part of this process holds the audio device";
        Step();  // the first frame starts the clock at 0
    }

    // An audio system that must stay silent, registered with the engine.
    void OpenSilent() {
        // The variable has to hold only while Open looks for a driver; it is put back when this
        // function returns.
        ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        EXPECT_FALSE(system.Open());
        engine->AddSystem(&system);
    }

    AudioSource* AddSource(const std::string& clip, bool loop = false) {
        auto* source = engine->CreateObject("Speaker " + clip)->AddComponent<AudioSource>();
        source->clip = AudioClip::Load(clip);
        source->loop = loop;
        return source;
    }

    // Steps (a bounded while) until the clip's samples are made and handed over.
    void StepUntilReady(const AudioClip& clip) {
        // The delay gives the making of the samples real time, which game steps alone do not use
        // up. At most 500 rounds of 2 ms are waited, while game time moves on by up to 500 / 60,
        // about 8.3 s.
        for (int i = 0; i < 500 && !clip.Ready(); ++i) {
            SDL_Delay(2);
            Step();
        }
        // A failed ASSERT here leaves this helper only; the calling test records the failure and
        // goes on.
        ASSERT_TRUE(clip.Ready());
    }

    static std::vector<int> ChannelVolumes() {
        std::vector<int> volumes;
        const MixerLibrary* mix = MixerLibrary::Get();
        if (!mix) return volumes;
        for (int i = 0; i < AudioSystem::mixerChannels; ++i)
            if (mix->Playing(i)) volumes.push_back(mix->Volume(i, -1));
        return volumes;
    }

    nlohmann::json Playing() const {
        nlohmann::json out;
        system.Dump(out);
        return out["audio"]["playing"];
    }

    AudioSystem system;
};
}  // namespace

TEST_F(AudioSourceTest, WithoutADeviceItWarnsOnceAndStillTracksPlaying) {
    OpenSilent();
    EXPECT_TRUE(system.IsSilent());
    size_t warnings = std::count_if(Log::Entries().begin(), Log::Entries().end(),
                                    [](const std::string& e) { return e.starts_with("warning: "); });
    EXPECT_EQ(warnings, 1u);
    EXPECT_TRUE(Logged("runs silent"));

    AudioSource* source = AddSource("TestBlip");
    source->Play();
    Step(3);
    EXPECT_TRUE(source->IsPlaying());
    // Three frames of 1/60 s are 0.05 s.
    EXPECT_NEAR(source->Time(), 0.05, 1e-4);
    EXPECT_EQ(Playing(), (nlohmann::json{"TestBlip"}));
    // This compares the size of the whole log with the number of warnings, so a message of another
    // kind would fail it too.
    EXPECT_EQ(Log::Entries().size(), warnings) << "playing silent says nothing more";
    EXPECT_FALSE(source->clip->Ready()) << "nothing is synthesised without a device";

    AudioSystem headless;
    EXPECT_FALSE(headless.Open(true));
    EXPECT_EQ(Log::Entries().size(), warnings) << "a headless run is silent without a word";
}

TEST_F(AudioSourceTest, OneShotsStopAfterTheirLengthInGameTimeAndLoopsGoOn) {
    OpenSilent();
    // With 60 frames the loop has gone through nine whole passes, 9 * 0.11 = 0.99 s, and stands
    // 0.01 s into the tenth.
    struct Case {
        bool loop;
        int frames;
        bool playing;
        double time;
    } cases[] = {
        {false, 6, true, 0.1},             // 0.1 s of 0.11
        {false, 7, false, 0},              // past its length: stopped, time back to 0
        {true, 7, true, 7 / 60.0 - 0.11},  // the second pass
        {true, 60, true, 1.0 - 9 * 0.11},
    };
    for (const auto& c : cases) {
        AudioSource* source = AddSource("TestBlip", c.loop);
        EXPECT_NEAR(source->ClipLength(), 0.11, 1e-4);
        source->Play();
        Step(c.frames);
        EXPECT_EQ(source->IsPlaying(), c.playing) << "loop " << c.loop << ", " << c.frames << " frames";
        EXPECT_NEAR(source->Time(), c.time, 1e-3) << "loop " << c.loop << ", " << c.frames << " frames";
        // Three of the four sources are still playing at this point. Each is destroyed and a frame
        // stepped before the next, so that the empty playing list checked after the loop shows
        // that destroyed sources drop out of it.
        engine->Destroy(&source->Object());
        Step();
    }
    EXPECT_EQ(Playing(), nlohmann::json::array());

    // Enabling a source set to play on awake plays it; disabling stops it.
    GameObject* holder = engine->CreateObject("Music");
    // The object is off while the source is set up. Turned on earlier, the source would wake
    // before it had its clip and its playOnAwake flag.
    holder->SetActive(false);
    auto* music = holder->AddComponent<AudioSource>();
    music->clip = AudioClip::Load("TestHit");
    music->playOnAwake = true;
    music->loop = true;
    holder->SetActive(true);
    Step();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(Playing(), (nlohmann::json{"TestHit"}));
    holder->SetActive(false);
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioSourceTest, PausingHoldsTheTimeAndResumingGoesOnFromThere) {
    OpenSilent();
    AudioSource* source = AddSource("TestBlip");
    source->Play();
    Step(3);
    source->Pause();
    Step(20);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    EXPECT_NEAR(source->Time(), 0.05, 1e-4);
    EXPECT_EQ(Playing(), nlohmann::json::array());
    source->UnPause();

    // The whole system pausing (focus lost) holds every source, which still counts as playing.
    system.Pause(true);
    Step(20);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.05, 1e-4);
    system.Pause(false);
    Step(3);
    EXPECT_TRUE(source->IsPlaying()) << "0.38 s have passed, but only 0.1 s of play";
    EXPECT_NEAR(source->Time(), 0.1, 1e-4);
    // The seventh frame of play brings the time to about 0.117 s, past the 0.11 s of the clip.
    Step(1);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->Pause();
    source->Play();
    EXPECT_TRUE(source->IsPlaying()) << "Play restarts a paused source";
    EXPECT_EQ(source->Time(), 0);
}

TEST_F(AudioSourceTest, GroupVolumesScaleThePlayingChannels) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(system.Open());
    engine->AddSystem(&system);
    AudioSource* music = AddSource("TestHit", true);
    music->group = "music";
    music->volume = 0.5f;
    StepUntilReady(*music->clip);
    music->Play();
    auto channelVolumes = ChannelVolumes;
    // Channels mix at the limiter's headroom, which brings the whole mix back to full level.
    auto mixed = [](float level) {
        return std::vector<int>{static_cast<int>(std::lround(level * MixLimiter::headroom * MIX_MAX_VOLUME))};
    };
    EXPECT_EQ(channelVolumes(), mixed(0.5f));
    system.SetGroupVolume("music", 0.5f);
    EXPECT_EQ(channelVolumes(), mixed(0.25f));
    system.SetGroupVolume("effects", 0);
    EXPECT_EQ(channelVolumes(), mixed(0.25f)) << "the other group's volume leaves it alone";
    music->volume = 1;
    Step();
    EXPECT_EQ(channelVolumes(), mixed(0.5f)) << "a source's volume is applied every frame";
    music->Stop();
    EXPECT_TRUE(channelVolumes().empty());

    system.SetGroupVolume("voices", 1);
    EXPECT_TRUE(Logged("no audio group named 'voices'"));
    system.Close();
}

namespace {
// The mix the disk driver has written so far.
std::vector<int16_t> ReadMix(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}
int PeakOf(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}
}  // namespace

// The disk driver writes the mix as it plays: each case waits (a bounded while) for its sounds.
TEST_F(AudioSourceTest, ADeviceMixesTheClipsIntoItsOutputAndLoudOnesTogetherNeverClip) {
    std::filesystem::path file = UniqueTempPath("harvok_disk_audio.raw");
    std::filesystem::remove(file);
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    ASSERT_TRUE(system.Open());
    engine->AddSystem(&system);
    // Harvok's death: the knock-out and the hit start on the same frame, each near full scale.
    std::vector<AudioSource*> sources = {AddSource("KO"), AddSource("PlayerHit")};
    for (auto* s : sources) StepUntilReady(*s->clip);
    for (auto* s : sources) s->Play();
    size_t wanted = 44100 * 2 * 6 / 10;  // 0.6 s of stereo from the start of the sounds
    std::vector<int16_t> mix = ReadMix(file);
    size_t start = mix.size();
    for (int i = 0; i < 300 && mix.size() < start + wanted; ++i) {
        SDL_Delay(10);
        Step();
        mix = ReadMix(file);
    }
    system.Close();
    std::filesystem::remove(file);
    ASSERT_GE(mix.size(), start + wanted / 2);
    int peak = PeakOf(mix);
    EXPECT_GT(peak, 16000) << "heard, and loud";
    EXPECT_LT(peak, 32767) << "clipped";
}

TEST_F(AudioSourceTest, AClipAskedForBeforeItIsMadeStartsOnceItIsAndIsStored) {
    namespace fs = std::filesystem;
    fs::path store = UniqueTempPath("harvok_clip_store");
    fs::remove_all(store);
    AudioClip::SetStoreDir(store.string());
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(system.Open());
    engine->AddSystem(&system);
    AudioSource* music = AddSource("TestHit", true);
    music->Play();
    EXPECT_TRUE(music->IsPlaying()) << "the frame goes on without waiting for the clip";
    EXPECT_TRUE(ChannelVolumes().empty());
    StepUntilReady(*music->clip);
    EXPECT_EQ(ChannelVolumes().size(), 1u) << "it starts once its clip is made";

    std::ifstream in(HARVOK_ASSET_DIR "/audio/TestHit.json");
    EXPECT_TRUE(fs::exists(store / RenderedClipFile::Name(nlohmann::json::parse(in))));
    system.Close();
    AudioClip::SetStoreDir("");
    fs::remove_all(store);
}

// The game opens its device once its first frames are shown: what was asked to play before then
// starts once the device is open and the clip is made.
TEST_F(AudioSourceTest, ASourceAskedToPlayBeforeTheDeviceOpensStartsOnceItIs) {
    system.OpenSoon();
    engine->AddSystem(&system);
    AudioSource* music = AddSource("TestHit", true);
    music->Play();
    Step();
    EXPECT_TRUE(music->IsPlaying());
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(system.Open());
    StepUntilReady(*music->clip);
    EXPECT_EQ(ChannelVolumes().size(), 1u) << "it starts without being asked again";
    system.Close();
}
