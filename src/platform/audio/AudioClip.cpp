#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/ChipSynth.h"
#include "platform/core/Log.h"
#include "platform/core/NamedAssetCache.h"

namespace {
using ClipCache = NamedAssetCache<AudioClip>;

// Every clip alive, so that their mixer copies can be freed before the device closes.
std::set<AudioClip*>& Live() {
    static std::set<AudioClip*> live;
    return live;
}

// The synthesiser's data first, then a recorded file.
std::shared_ptr<AudioClip> Decode(const std::string& name, const std::string& base, std::string& error) {
    namespace fs = std::filesystem;
    std::vector<int16_t> samples;
    if (fs::exists(base + ".json")) {
        std::ifstream in(base + ".json");
        nlohmann::json data = ClipCache::ParseJson(in, base + ".json", error);
        if (data.is_discarded()) return nullptr;
        auto clip = AudioClip::Synthesise(data, name);
        if (!clip) error = "sound '" + name + "' renders nothing";
        return clip;
    }
    bool ok = false;
    if (fs::exists(base + ".wav"))
        ok = AudioDecoder::DecodeWav(base + ".wav", samples, error);
    else if (fs::exists(base + ".ogg"))
        ok = AudioDecoder::DecodeOgg(base + ".ogg", samples, error);
    else
        error = "no sound named '" + name + "' (" + base + ".json, .wav or .ogg)";
    return ok ? std::make_shared<AudioClip>(name, std::move(samples)) : nullptr;
}

// Asked for again, a sound that is missing or broken warns each time no error is wanted.
ClipCache& Cache() {
    // The set of live clips is made first so that it outlives the cache, whose clips leave it at exit.
    Live();
    static ClipCache cache("audio", "sound", Decode, ClipCache::Repeat::Warn);
    return cache;
}
}  // namespace

AudioClip::AudioClip(std::string clipName, std::vector<int16_t> pcm)
    : name(std::move(clipName)), samples(std::move(pcm)) {
    samples.resize(samples.size() - samples.size() % channelCount);
    frames = samples.size() / channelCount;
    Live().insert(this);
}

AudioClip::AudioClip(std::string clipName, size_t frameCount, std::future<std::vector<int16_t>> pending)
    : name(std::move(clipName)), frames(frameCount), rendering(std::move(pending)) {
    Live().insert(this);
}

const std::vector<int16_t>& AudioClip::Samples() const {
    if (rendering.valid()) {
        samples = rendering.get();
        samples.resize(frames * channelCount);
    }
    return samples;
}

AudioClip::~AudioClip() {
    ReleaseChunk();
    Live().erase(this);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& clipName, std::string* error) {
    return Cache().Load(clipName, error);
}

std::shared_ptr<AudioClip> AudioClip::Synthesise(const nlohmann::json& data, const std::string& clipName) {
    // Read here, where what is wrong can be logged; rendered on a worker thread.
    auto score = ChipSynth::Read(data, "sound '" + clipName + "'");
    if (!score) return nullptr;
    auto rendering = std::async(std::launch::async, [score] { return ChipSynth::Render(*score); });
    return std::make_shared<AudioClip>(clipName, ChipSynth::FrameCount(*score), std::move(rendering));
}

void AudioClip::ClearCache() { Cache().Clear(); }

Mix_Chunk* AudioClip::Chunk() {
    if (chunk) return chunk;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) == 0 || Samples().empty()) return nullptr;
    auto* bytes = reinterpret_cast<Uint8*>(samples.data());
    auto length = static_cast<Uint32>(samples.size() * sizeof(int16_t));
    if (freq != sampleRate || format != AUDIO_S16SYS || channels != channelCount) {
        std::string error;
        if (!AudioDecoder::Convert(bytes, length, {AUDIO_S16SYS, channelCount, sampleRate}, {format, channels, freq},
                                   converted, error)) {
            Log::Warning("sound '" + name + "' cannot be converted for the audio device: " + error);
            converted.clear();
            return nullptr;
        }
        bytes = converted.data();
        length = static_cast<Uint32>(converted.size());
    }
    chunk = Mix_QuickLoad_RAW(bytes, length);
    if (!chunk) Log::Warning("sound '" + name + "' cannot be handed to the mixer: " + Mix_GetError());
    return chunk;
}

void AudioClip::ReleaseChunk() {
    if (chunk) Mix_FreeChunk(chunk);
    chunk = nullptr;
    converted.clear();
}

void AudioClip::ReleaseChunks() {
    for (AudioClip* clip : Live()) clip->ReleaseChunk();
}

std::string FieldCodec<AudioClipRef>::Read(const nlohmann::json& j, AudioClipRef& out, LoadContext&) {
    return Cache().ReadField(j, out, "expected a sound name or null");
}

nlohmann::json FieldCodec<AudioClipRef>::Write(const AudioClipRef& v) { return ClipCache::WriteField(v); }
