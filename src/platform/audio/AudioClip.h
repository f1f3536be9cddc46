#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"

struct Mix_Chunk;

// A sound decoded once to 16-bit stereo PCM at 44100 Hz: synthesised from assets/audio/NAME.json,
// or read from NAME.wav or NAME.ogg there. Its length is known without an audio device, and at
// once: synthesised samples are rendered in the background and waited for on first use, so that
// loading a scene's sound table does not hold up the first frame.
class AudioClip {
public:
    static constexpr int sampleRate = 44100;
    static constexpr int channelCount = 2;

    AudioClip(std::string name, std::vector<int16_t> samples);
    // Samples still being rendered: frameCount of them, per channel.
    AudioClip(std::string name, size_t frameCount, std::future<std::vector<int16_t>> rendering);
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

    const std::string& Name() const { return name; }
    // Seconds.
    float Length() const { return static_cast<float>(static_cast<double>(FrameCount()) / sampleRate); }
    size_t FrameCount() const { return frames; }
    // Interleaved left/right; waits for the rendering when it is still under way.
    const std::vector<int16_t>& Samples() const;

    // The mixer's copy in the open device's format, made on first use; null without a device.
    Mix_Chunk* Chunk();
    // Frees every clip's mixer copy; the audio system calls this before it closes the device.
    static void ReleaseChunks();

private:
    void ReleaseChunk();

    std::string name;
    size_t frames = 0;
    mutable std::future<std::vector<int16_t>> rendering;
    mutable std::vector<int16_t> samples;
    std::vector<uint8_t> converted;  // the samples in the device's format, when that differs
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
