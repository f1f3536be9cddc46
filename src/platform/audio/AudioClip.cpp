/*
 * Turns a sound's name into a clip of PCM samples, and the clip into a chunk the mixer can play. A
 * recorded file is decoded at once. A synthesised clip starts with its score alone, is queued with
 * the renderer, and gets its samples when CollectRendered hands them over or Samples renders them
 * on the spot. Chunk converts the samples if the device's format differs and points the mixer at
 * them. Clips list themselves in one shared set, through which a new renderer or a closing device
 * reaches them all.
 */
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/ChipSynth.h"
#include "platform/audio/ClipRenderer.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/audio/RenderedClipFile.h"
#include "platform/core/Log.h"
#include "platform/core/NamedAssetCache.h"
#include "platform/core/ParsedFiles.h"

namespace {
using ClipCache = NamedAssetCache<AudioClip>;

// Every clip alive, so that their mixer copies can be freed before the device closes.
std::set<AudioClip*>& Live() {
    static std::set<AudioClip*> live;
    return live;
}

// Not owned. UseRenderer must be given null before the worker is destroyed, as AudioSystem::Close
// does.
ClipRenderer* renderer = nullptr;
std::string storeDir;

// The synthesiser's data first, then a recorded file.
std::shared_ptr<AudioClip> Decode(const std::string& name, const std::string& base, std::string& error) {
    namespace fs = std::filesystem;
    std::vector<int16_t> samples;
    if (fs::exists(base + ".json")) {
        nlohmann::json data;
        if (auto prepared = ParsedFiles::Take(base + ".json")) {
            data = std::move(*prepared);
        } else {
            std::ifstream in(base + ".json");
            data = ClipCache::ParseJson(in, base + ".json", error);
        }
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
    // Drops a last sample without a partner, so that each frame has a left and a right: 7 samples
    // become 6, which is 3 frames.
    samples.resize(samples.size() - samples.size() % channelCount);
    frames = samples.size() / channelCount;
    Live().insert(this);
}

// The length comes from the score before any sample exists. Members are initialised in the order
// the class declares them, so frames reads the score before it is moved away.
AudioClip::AudioClip(std::string clipName, std::shared_ptr<const ChipSynth::Score> sound, std::string file)
    : name(std::move(clipName)),
      frames(ChipSynth::FrameCount(*sound)),
      score(std::move(sound)),
      storedAs(std::move(file)),
      ready(false) {
    Live().insert(this);
}

const std::vector<int16_t>& AudioClip::Samples() {
    if (!ready) TakeSamples(ChipSynth::Render(*score));
    // Mapped samples are copied once for the caller; stored stays set, so Chunk still plays from
    // the mapping.
    if (stored && samples.empty()) samples.assign(stored->Data(), stored->Data() + stored->Count());
    return samples;
}

void AudioClip::TakeSamples(std::vector<int16_t> made, std::shared_ptr<MappedSamples> mapped) {
    samples = std::move(made);
    stored = std::move(mapped);
    // Cut or padded with silence to the length FrameCount already gave, since sources time their
    // one-shots by it.
    if (!stored) samples.resize(frames * channelCount);
    ready = true;
    asked = false;
}

void AudioClip::Ask(bool first) {
    // asked keeps a clip from being queued twice, but a call with first set goes through again, so
    // that a clip wanted now can still be moved ahead.
    if (ready || !renderer || (asked && !first)) return;
    std::string file = storeDir.empty() || storedAs.empty() ? std::string() : storeDir + "/" + storedAs;
    // The request carries a weak pointer, so waiting in the queue does not keep a dropped clip
    // alive.
    renderer->Ask({weak_from_this(), score, file}, first);
    asked = true;
}

void AudioClip::SetStoreDir(const std::string& dir) { storeDir = dir; }

void AudioClip::UseRenderer(ClipRenderer* worker) {
    renderer = worker;
    for (AudioClip* clip : Live()) {
        // Requests made to the former worker no longer count. With a null renderer Ask returns at
        // once, and the clip stays unasked until the next one comes.
        clip->asked = false;
        // A clip that no shared_ptr owns would be queued with an empty pointer, and its samples
        // could never be delivered.
        if (!clip->weak_from_this().expired()) clip->Ask(false);
    }
}

void AudioClip::CollectRendered() {
    if (!renderer) return;
    for (auto& result : renderer->Collect()) {
        if (!result.message.empty()) Log::Warning(result.message);
        // The clip may be gone, or Samples may have rendered it meanwhile. In that case it keeps
        // what it has, because a chunk may already point into those samples.
        if (auto clip = result.clip.lock(); clip && !clip->ready)
            clip->TakeSamples(std::move(result.samples), std::move(result.stored));
    }
}

AudioClip::~AudioClip() {
    // The chunk points into this clip's own buffers, so it is freed before they are.
    ReleaseChunk();
    Live().erase(this);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& clipName, std::string* error) {
    return Cache().Load(clipName, error);
}

std::shared_ptr<AudioClip> AudioClip::Synthesise(const nlohmann::json& data, const std::string& clipName) {
    // Read here, where what is wrong can be logged; made later on the worker, while a device plays.
    auto score = ChipSynth::Read(data, "sound '" + clipName + "'");
    if (!score) return nullptr;
    auto clip = std::make_shared<AudioClip>(clipName, std::move(score), RenderedClipFile::Name(data));
    // Asked for here and not in the constructor, where weak_from_this is still empty.
    clip->Ask(false);
    return clip;
}

void AudioClip::ClearCache() { Cache().Clear(); }

Mix_Chunk* AudioClip::Chunk() {
    if (chunk) return chunk;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    const MixerLibrary* mix = MixerLibrary::Get();
    if (!mix || mix->QuerySpec(&freq, &format, &channels) == 0) return nullptr;
    if (!ready) {
        Ask(true);
        return nullptr;
    }
    // An empty clip has no chunk but counts as ready, so a source does not wait for it.
    if (SampleCount() == 0) return nullptr;
    // The mixer only reads the samples; a mapped file's copy is private besides.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(SampleData()));
    auto length = static_cast<Uint32>(SampleCount() * sizeof(int16_t));
    // A device at 48000 Hz, for example, plays from converted; one at 44100 Hz in 16-bit stereo
    // plays from the samples themselves.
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
        // Kept in the device's format only; a synthesised clip can be made again if it is needed.
        if (score) {
            samples = std::vector<int16_t>();  // not "= {}", which keeps the memory
            stored = nullptr;
            ready = false;
        }
    }
    // QuickLoad_RAW keeps the pointer and copies nothing, so the buffer must neither move nor be
    // freed while the chunk exists.
    chunk = mix->QuickLoad_RAW(bytes, length);
    if (!chunk) Log::Warning("sound '" + name + "' cannot be handed to the mixer: " + SDL_GetError());
    return chunk;
}

void AudioClip::ReleaseChunk() {
    // The chunk goes before converted is cleared, as it may point into it.
    if (chunk) MixerLibrary::Get()->FreeChunk(chunk);
    chunk = nullptr;
    converted.clear();
}

void AudioClip::ReleaseChunks() {
    for (AudioClip* clip : Live()) clip->ReleaseChunk();
}

void AudioClip::DropPlayedSamples() {
    for (AudioClip* clip : Live())
        if (clip->stored) clip->stored->DropResident();
}

std::string FieldCodec<AudioClipRef>::Read(const nlohmann::json& j, AudioClipRef& out, LoadContext&) {
    return Cache().ReadField(j, out, "expected a sound name or null");
}

nlohmann::json FieldCodec<AudioClipRef>::Write(const AudioClipRef& v) { return ClipCache::WriteField(v); }
