/*
 * Renders sounds from JSON data and measures the samples that come out: their peak, their length,
 * and their pitch by counting zero crossings. Small helpers build the data, with Voice laying
 * fields over a plain sine voice and Sound putting that voice into a sound. Faulty or oversized
 * data is expected to be logged while the rest still plays, so those tests clear the shared log
 * first and then search it. The closing test goes through AudioClip and an asset folder, which
 * adds lookup by name, the clip cache and the conversion of a recorded file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ChipSynth.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {
using nlohmann::json;

// A missing file makes the parse throw, so a misspelt name fails the test at once.
json Asset(const std::string& name) {
    std::ifstream in(std::string(HARVOK_ASSET_DIR) + "/audio/" + name + ".json");
    return json::parse(in);
}

// Works in int, where the magnitude of -32768 still fits. An empty sound gives 0.
int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Zero crossings of the left channel per second, over the middle of the sound, halved: its frequency.
double MeasuredHz(const std::vector<int16_t>& samples) {
    // Samples are left and right in turn, so there are half as many frames. The middle half keeps
    // clear of the attack and release. A 440 Hz tone crosses zero 880 times a second: half a
    // second of it gives 440 crossings, halved to 220, and 220 / 0.5 is 440 again.
    size_t frames = samples.size() / 2, from = frames / 4, to = 3 * frames / 4;
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((samples[2 * (i - 1)] < 0) != (samples[2 * i] < 0)) ++crossings;
    return crossings / 2.0 / (static_cast<double>(to - from) / ChipSynth::sampleRate);
}

json J(const char* text) { return json::parse(text); }

// A plain sine voice with a short envelope, with some fields set or replaced.
json Voice(const char* fields) {
    json voice = J(R"({"wave": "sine", "envelope": {"attack": 0.001, "decay": 0.001, "sustain": 1, "release": 0.05}})");
    // Kept in a variable because items() refers to the object it walks; on a temporary the loop
    // would read a destroyed value.
    json extra = J(fields);
    // A key replaces the default whole, without merging: an "envelope" that gives just a release
    // drops the attack, decay and sustain set above.
    for (const auto& [key, value] : extra.items()) voice[key] = value;
    return voice;
}

json Sound(const char* top, const json& voice) {
    json sound = J(top);
    // The first push turns the missing "voices" value into an array, so top needs no list of its
    // own.
    sound["voices"].push_back(voice);
    return sound;
}
}  // namespace

TEST(ChipSynthTest, OutputIsDeterministicAudibleAndBelowFullScale) {
    // Three voices at full volume would add up to far more than 16 bits hold, so this sound puts
    // the peak limit to work.
    json loud = Sound(R"({"volume": 1})", Voice(R"({"wave": "square", "volume": 1, "notes": [["C4", 2]]})"));
    loud["voices"].push_back(Voice(R"({"wave": "saw", "volume": 1, "notes": [["C4", 2]]})"));
    loud["voices"].push_back(Voice(R"({"wave": "noise", "volume": 1, "notes": [["C8", 2]]})"));
    for (const json& data : {Asset("TestBlip"), Asset("TestHit"), loud}) {
        std::vector<int16_t> first = ChipSynth::Render(data, "test"), second = ChipSynth::Render(data, "test");
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first, second);
        // The extra 1 allows for rounding, as the cast cuts off the fraction.
        EXPECT_LE(Peak(first), static_cast<int>(ChipSynth::peakLimit * 32767) + 1) << data.dump();
        EXPECT_GT(Peak(first), 32767 / 10) << "audible: " << data.dump();
    }
    // Another noise seed is another hiss.
    json hit = Asset("TestHit");
    hit["voices"][0]["seed"] = 99;
    EXPECT_NE(ChipSynth::Render(hit, "test"), ChipSynth::Render(Asset("TestHit"), "test"));
}

// Every clip the scenes' sound tables name, as the game renders it: at most -1 dBFS, never clipped.
TEST(ChipSynthTest, EveryShippedSoundPeaksBelowFullScale) {
    // -1 dBFS is 10^(-1/20), about 0.891 of full scale or roughly 29200. The peaks below are
    // compared with peakLimit alone, so the limit itself is checked first.
    ASSERT_LE(ChipSynth::peakLimit, std::pow(10.0f, -1.0f / 20));
    // A set, so a clip named by several scenes is rendered once.
    std::set<std::string> clips;
    for (const auto& file : std::filesystem::directory_iterator(std::string(HARVOK_ASSET_DIR) + "/scenes")) {
        std::ifstream in(file.path());
        json scene = json::parse(in);
        for (const json& object : scene.value("objects", json::array()))
            for (const json& component : object.value("components", json::array()))
                if (component.value("type", "") == "AudioManager")
                    for (const json& sound : component["fields"]["sounds"]) clips.insert(sound["soundClip"]);
    }
    // Without a fixed count, a walk that found no tables would pass with nothing checked. It has
    // to change whenever the set of clips named in the scenes grows or shrinks.
    ASSERT_EQ(clips.size(), 14u);
    for (const std::string& name : clips) {
        std::vector<int16_t> samples = ChipSynth::Render(Asset(name), name);
        ASSERT_FALSE(samples.empty()) << name;
        int peak = Peak(samples);
        EXPECT_LE(peak, static_cast<int>(std::lround(ChipSynth::peakLimit * 32767))) << name;
        EXPECT_GT(peak, 32767 / 4) << name << " is barely audible";
    }
}

TEST(ChipSynthTest, PitchesComeFromNoteNamesNumbersAndSweeps) {
    // The voices use names with sharps and flats, a number with a transpose (69 + 12 is an octave
    // above A4, so 880 Hz), a note written as an object, and a sweep with equal ends, which holds
    // one pitch that can be measured.
    struct Case {
        const char* voice;
        double hz;
    } cases[] = {
        {R"({"notes": [["A4", 2]]})", 440},
        {R"({"notes": [["C4", 2]]})", 261.63},
        {R"({"notes": [["F#3", 2]]})", 185.00},
        {R"({"notes": [["Bb5", 2]]})", 932.33},
        {R"({"notes": [[69, 2]], "transpose": 12})", 880},
        {R"({"notes": [{"note": "A3", "beats": 2, "velocity": 0.5}]})", 220},
        {R"({"sweep": {"from": 300, "to": 300, "seconds": 1}})", 300},
        {R"({"wave": "square", "duty": 0.25, "notes": [["E4", 2]]})", 329.63},
        {R"({"wave": "triangle", "notes": [["G2", 2]]})", 98.00},
    };
    for (const auto& c : cases) {
        auto samples = ChipSynth::Render(Sound("{}", Voice(c.voice)), "test");
        // 1% plus 2 Hz is still narrower than a semitone, which is about 6%: at 98 Hz the
        // tolerance is about 3 Hz and the next note almost 6 Hz away.
        EXPECT_NEAR(MeasuredHz(samples), c.hz, c.hz * 0.01 + 2) << c.voice;
    }
}

TEST(ChipSynthTest, LengthComesFromTheData) {
    // At tempo 120 a beat is 0.5 s, so a note and a rest make 1.0 s, and the release ends inside
    // the rest. At tempo 60 one beat and the 0.05 s release make 1.05 s. The sweep starts at beat
    // 0.5, which is 0.25 s in, and plays three times 0.1 s before its release. The loop has two
    // patterns of two beats, 4 * 0.5 = 2.0 s, with no release added.
    struct Case {
        json data;
        double seconds;
    } cases[] = {
        {Asset("TestBlip"), 0.08 + 0.03},                                                 // sweep plus release
        {Sound(R"({"tempo": 120})", Voice(R"({"notes": [["C4", 1], ["r", 1]]})")), 1.0},  // a trailing rest counts
        {Sound(R"({"tempo": 60})", Voice(R"({"notes": [["C4", 1]]})")), 1.05},
        {Sound("{}", Voice(R"({"sweep": {"seconds": 0.1}, "repeat": 3, "start": 0.5})")), 0.25 + 0.3 + 0.05},
        {Sound(R"({"length": 0.3})", Voice(R"({"notes": [["C4", 4]]})")), 0.3},
        // A music loop lasts exactly its patterns; the release rings on at its start.
        {Sound(R"({"tempo": 120, "loop": true, "patterns": {"A": [["C4", 1], ["E4", 1]]}})",
               Voice(R"({"sequence": ["A", "A"]})")),
         2.0},
    };
    for (const auto& c : cases) {
        auto clip = AudioClip::Synthesise(c.data, "clip");
        ASSERT_NE(clip, nullptr) << c.data.dump();
        EXPECT_NEAR(clip->Length(), c.seconds, 1.0 / ChipSynth::sampleRate) << c.data.dump();
    }
    // The loop opens with a rest, so sound in its first 2000 samples (1000 frames) can only be the
    // release of the last note carried over the seam.
    json loop = Sound(R"({"loop": true})", Voice(R"({"notes": [["r", 1], ["A4", 1]], "envelope": {"release": 0.2}})"));
    auto samples = ChipSynth::Render(loop, "loop");
    EXPECT_NE(Peak(std::vector<int16_t>(samples.begin(), samples.begin() + 2000)), 0) << "the tail came round";
}

TEST(ChipSynthTest, FaultsAreLoggedAndTheRestStillPlays) {
    Log::SetEcho(false);
    // Messages left by earlier tests could otherwise satisfy the search below.
    Log::Clear();
    // The second C4 is the one sound note among these faults, which is why the result may not be
    // empty.
    json data = Sound(R"({"tempo": -5, "tempi": 1})",
                      Voice(R"({"wave": "kazoo", "notes": [["H4", 1], ["C4", 1], ["C4", -1]], "sequence": ["Nope"]})"));
    // Messages number voices from zero, so this is voice 1 and the string after it voice 2.
    data["voices"].push_back(Voice(R"({"notes": []})"));
    data["voices"].push_back("not a voice");
    auto samples = ChipSynth::Render(data, "sound 'Faulty'");
    EXPECT_FALSE(samples.empty());
    for (const char* part : {"\"tempo\" should be from", "unknown key \"tempi\"", "wave should be",
                             "cannot read the note [\"H4\",1]", "cannot read the note [\"C4\",-1]",
                             "no pattern named \"Nope\"", "voice 1: no notes", "voice 2: expected an object"}) {
        // Both parts must be in the same entry, so that each message names the sound it is about.
        bool found = std::any_of(Log::Entries().begin(), Log::Entries().end(), [&](const std::string& e) {
            return e.find("sound 'Faulty'") != std::string::npos && e.find(part) != std::string::npos;
        });
        EXPECT_TRUE(found) << part;
    }
    // A sound without voices renders to nothing, while data that is not an object gives no clip at
    // all.
    EXPECT_TRUE(ChipSynth::Render(J(R"({"voices": []})"), "empty").empty());
    EXPECT_EQ(AudioClip::Synthesise(json::array(), "broken"), nullptr);
}

TEST(ChipSynthTest, SoundsThatAskTooMuchAreCutWithAMessage) {
    Log::SetEcho(false);
    // Thirty references to a pattern of a thousand notes: more notes than a sound may keep.
    json many = Sound(R"({"tempo": 2000})", Voice(R"({"sequence": []})"));
    json pattern = json::array();
    // At tempo 2000 a hundredth of a beat lasts 0.3 ms, so even 30000 such notes come to 9 s. It
    // is their number that is too great, not their length.
    for (int i = 0; i < 1000; ++i) pattern.push_back({"C4", 0.01});
    many["patterns"]["P"] = pattern;
    for (int i = 0; i < 30; ++i) many["voices"][0]["sequence"].push_back("P");
    // Too many notes, then a single note of 1e308 beats, whose length no frame count could hold,
    // then a thousand repeats of a short phrase.
    const std::pair<json, const char*> cases[] = {
        {many, "the rest are left out"},
        {Sound("{}", Voice(R"({"notes": [["C4", 1], ["C4", 1e308], ["C4", 1]]})")), "the rest are left out"},
        {Sound("{}", Voice(R"({"notes": [["C4", 1]], "repeat": 1000, "envelope": {"release": 10}})")),
         "seconds of notes; the rest are left out"},
    };
    for (const auto& c : cases) {
        const json& data = c.first;
        const std::string message = c.second;
        Log::Clear();
        // Reading the score is enough to count its frames, so nothing this long has to be
        // rendered.
        auto score = ChipSynth::Read(data, "sound 'Greedy'");
        ASSERT_NE(score, nullptr) << data.dump();
        EXPECT_LE(ChipSynth::FrameCount(*score), static_cast<size_t>(ChipSynth::maxSeconds * ChipSynth::sampleRate));
        bool found = std::any_of(Log::Entries().begin(), Log::Entries().end(), [&](const std::string& e) {
            return e.find("sound 'Greedy'") != std::string::npos && e.find(message) != std::string::npos;
        });
        EXPECT_TRUE(found) << message;
    }
}

// Clips by name from an asset folder: the synthesiser's data, or a recorded file.
class AudioClipTest : public EngineFixture {};

TEST_F(AudioClipTest, ClipsLoadByNameOnceAndRecordedFilesAreConverted) {
    namespace fs = std::filesystem;
    // A folder made for this test, so that broken and recorded files can sit beside a good one.
    fs::path dir = UniqueTempPath("audio_clip_assets");
    fs::create_directories(dir / "audio");
    fs::copy_file(HARVOK_ASSET_DIR "/audio/TestBlip.json", dir / "audio" / "Blip.json",
                  fs::copy_options::overwrite_existing);
    // Half a second of 22050 Hz mono 16-bit: becomes half a second of 44100 Hz stereo.
    {
        // The enclosing block closes the stream, so the whole file is written before the clip is
        // loaded.
        std::ofstream wav(dir / "audio" / "Tone.wav", std::ios::binary);
        auto u32 = [&](uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
        const uint32_t frames = 11025;
        // The comma operator runs left to right, which keeps the header fields in order. The RIFF
        // size is 36 header bytes plus the data, 36 + 22050 = 22086, and the byte rate is 22050
        // frames of 2 bytes, 44100.
        wav.write("RIFF", 4), u32(36 + frames * 2), wav.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(22050),
            u32(44100), u16(2), u16(16), wav.write("data", 4), u32(frames * 2);
        for (uint32_t i = 0; i < frames; ++i)
            u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    }
    std::ofstream(dir / "audio" / "Broken.json") << "{ not json";
    engine->SetAssetDir(dir.string());
    // The cache outlives a test, so a clip kept under one of these names would be returned in
    // place of the new file.
    AudioClip::ClearCache();

    auto blip = AudioClip::Load("Blip");
    ASSERT_NE(blip, nullptr);
    // Compares pointers: the second load must give the same clip, not an equal one.
    EXPECT_EQ(AudioClip::Load("Blip"), blip) << "decoded once";
    EXPECT_NEAR(blip->Length(), 0.11, 1e-4);

    auto tone = AudioClip::Load("Tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_NEAR(tone->Length(), 0.5, 1e-3);
    // The tone was written with a peak of 8000; the margin leaves room for loss in the resampling.
    EXPECT_GT(Peak(tone->Samples()), 7000);

    EXPECT_EQ(AudioClip::Load("Broken"), nullptr);
    EXPECT_TRUE(Logged("Broken.json: not valid JSON"));
    std::string error;
    // The reason for a failed load can also be handed back through the second argument.
    EXPECT_EQ(AudioClip::Load("Missing", &error), nullptr);
    EXPECT_NE(error.find("no sound named 'Missing'"), std::string::npos);
    // Later tests must not be given clips that came from the folder removed next.
    AudioClip::ClearCache();
    fs::remove_all(dir);
}
