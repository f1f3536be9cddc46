#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"

#include "platform/audio/ChipSynth.h"
#include "platform/audio/MappedSamples.h"

struct Mix_Chunk;
class ClipRenderer;

// A sound as 16-bit stereo PCM at 44100 Hz (the format the mixer is opened in): synthesised from
// assets/audio/NAME.json, or read from NAME.wav or NAME.ogg there. Its length is known at once
// and without an audio device. A synthesised clip's samples are made only while a device plays,
// on the audio system's worker, and are not waited for: until they are ready the clip has no
// mixer copy, and a source asked to play it starts once they are. Samples kept in the cache
// folder are played from their file, mapped, and only the part lately played stays in memory.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    static constexpr int sampleRate = 44100;
    static constexpr int channelCount = 2;

    AudioClip(std::string name, std::vector<int16_t> samples);
    // A sound to synthesise; storedAs names its rendering in the cache folder (empty: never stored).
    AudioClip(std::string name, std::shared_ptr<const ChipSynth::Score> score, std::string storedAs = {});
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The clip of that name from the running engine's asset folder, decoded once and kept. Null
    // when there is no such sound or it cannot be read: the reason goes to error when given, else to the log.
    static std::shared_ptr<AudioClip> Load(const std::string& name, std::string* error = nullptr);
    // A clip synthesised from data (the format of assets/audio/NAME.json); null when nothing renders.
    static std::shared_ptr<AudioClip> Synthesise(const nlohmann::json& data, const std::string& name);
    // Forgets the loaded clips; sources keep the ones they hold.
    static void ClearCache();
    // The folder where rendered clips are kept between launches; empty keeps none.
    static void SetStoreDir(const std::string& dir);
    // The worker that makes the samples while a device plays (null: none are made). Every clip
    // alive and not yet made is queued for it.
    static void UseRenderer(ClipRenderer* renderer);
    // Hands the finished samples to their clips and logs what the worker had to say.
    static void CollectRendered();

    const std::string& Name() const { return name; }
    // Seconds.
    float Length() const { return static_cast<float>(static_cast<double>(FrameCount()) / sampleRate); }
    size_t FrameCount() const { return frames; }
    // The samples exist (always, for a recorded file).
    bool Ready() const { return ready; }
    // Interleaved left/right. A clip not yet made is rendered here and now: for tools and tests,
    // never the frame, which asks for Chunk().
    const std::vector<int16_t>& Samples();

    // The mixer's copy in the open device's format, made on first use; null without a device and
    // while the samples are not ready (they are then asked for ahead of the other clips).
    Mix_Chunk* Chunk();
    // Frees every clip's mixer copy; the audio system calls this before it closes the device.
    static void ReleaseChunks();
    // Gives back the memory of the stored clips' samples played so far; they are read in again
    // from their files as they play on.
    static void DropPlayedSamples();

private:
    void ReleaseChunk();
    // Queues the clip with the renderer in use, once.
    void Ask(bool first);
    void TakeSamples(std::vector<int16_t> made, std::shared_ptr<MappedSamples> mapped = nullptr);
    const int16_t* SampleData() const { return stored ? stored->Data() : samples.data(); }
    size_t SampleCount() const { return stored ? stored->Count() : samples.size(); }

    std::string name;
    size_t frames = 0;
    std::shared_ptr<const ChipSynth::Score> score;  // null for a recorded file
    std::string storedAs;
    bool ready = true, asked = false;
    std::vector<int16_t> samples;
    std::shared_ptr<MappedSamples> stored;  // instead of samples: those of the clip's stored file
    std::vector<uint8_t> converted;         // the samples in the device's format, when that differs
    Mix_Chunk* chunk = nullptr;
};

// A clip as scene data holds it: set by name ("clip": "Jump"), null for none.
using AudioClipRef = std::shared_ptr<AudioClip>;

template <>
struct FieldCodec<AudioClipRef> {
    static constexpr bool isReference = false;
    static std::string Read(const nlohmann::json& j, AudioClipRef& out, LoadContext&);
    static nlohmann::json Write(const AudioClipRef& v);
    static void Copy(const AudioClipRef& src, AudioClipRef& dst, const CopyContext&) { dst = src; }
};
