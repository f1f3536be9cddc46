/*
 * Opens the audio device and shares its mixer channels among the sources, which keep their own
 * time with or without it. Enabled sources list themselves through Register. StartChannel gives a
 * source a channel and notes it in channelOwners, and later calls touch that channel only while
 * Owns confirms the pair. EndFrame does the regular work: it advances the renderer, collects
 * finished clips, stops one-shots that are over and refreshes volumes. Open and Close set up and
 * take down the limiter, the renderer and the device in an order that matters.
 */
#include "platform/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipRenderer.h"
#include "platform/audio/MixLimiter.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
// Kept outside the system, so that sources can register and leave while no system exists.
std::vector<AudioSource*>& Enabled() {
    static std::vector<AudioSource*> sources;
    return sources;
}

// The mixer's functions; only called while the device is open, so with the library there.
const MixerLibrary& Mix() { return *MixerLibrary::Get(); }
}  // namespace

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
    Close();
    if (Engine::HasCurrent()) Engine::Current().RemoveSystem(this);
}

bool AudioSystem::Open(bool headless) {
    if (deviceOpen || headless) return deviceOpen;
    if (!MixerLibrary::Get()) {
        // Close also serves a failed start: it quits the subsystem if that was started, and ends
        // the waiting of sources when a device was expected.
        Close();
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        Log::Warning(std::string("no audio device (") + SDL_GetError() + "); the game runs silent");
        Close();
        return false;
    }
    subsystemStarted = true;
    // The clips' own format, so that Chunk has nothing to convert when the device grants it. A
    // buffer of 1024 frames lasts about 23 ms.
    if (Mix().OpenAudio(44100, AUDIO_S16SYS, 2, 1024) < 0) {
        Log::Warning(std::string("the audio device does not open (") + SDL_GetError() + "); the game runs silent");
        Close();
        return false;
    }
    deviceOpen = true;
    deviceComing = false;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The limiter works on 16-bit samples, so a device in another format goes without it, and
    // ApplyVolume then leaves out the headroom.
    if (Mix().QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS) {
        limiter = std::make_unique<MixLimiter>(rate, channels);
        Mix().SetPostMix(&AudioSystem::LimitMix, limiter.get());
    }
    // Must be in use before the waiting sources are started below: Chunk asks it for missing
    // samples, and without a renderer Ask does nothing.
    renderer = std::make_unique<ClipRenderer>();
    AudioClip::UseRenderer(renderer.get());
    Mix().AllocateChannels(mixerChannels);
    channelOwners.assign(mixerChannels, nullptr);
    if (paused) Mix().Pause(-1);
    // The sources that waited for the device start now, or have their clips made first.
    for (AudioSource* source : Enabled())
        if (source->waitingForClip) StartChannel(*source);
    return true;
}

void AudioSystem::Close() {
    if (deviceOpen) {
        Mix().HaltChannel(-1);
        // Owns needs deviceOpen, which is therefore cleared only after this block.
        for (AudioSource* source : Enabled())
            if (Owns(*source)) source->channel = -1;
        // The clips let go of the worker before it is destroyed; otherwise Ask would use a
        // dangling pointer.
        AudioClip::UseRenderer(nullptr);
        renderer.reset();
        AudioClip::ReleaseChunks();
        // The callback is unhooked and the device closed before the limiter is freed, because the
        // audio thread uses it through a raw pointer.
        Mix().SetPostMix(nullptr, nullptr);
        Mix().CloseAudio();
        limiter.reset();
    }
    deviceOpen = false;
    // Nothing waits any more for a device that did not open or has closed.
    if (deviceComing)
        for (AudioSource* source : Enabled()) source->waitingForClip = false;
    deviceComing = false;
    channelOwners.clear();
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted = false;
}

AudioSystem* AudioSystem::Active() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Pause(bool pause) {
    if (pause == paused) return;
    paused = pause;
    // Done without a device too, since the sources' clocks must stop as well.
    for (AudioSource* source : Enabled()) source->SetHeld(pause);
    if (!deviceOpen) return;
    // Channels are paused all at once but resumed one by one, so that a source paused on its own
    // stays silent.
    if (pause)
        Mix().Pause(-1);
    else
        for (AudioSource* source : Enabled())
            if (Owns(*source)) PauseChannel(*source);
}

void AudioSystem::SetGroupVolume(const std::string& group, float volume) {
    groupVolumes[GroupIndex(group)] = std::clamp(volume, 0.0f, 1.0f);
    for (AudioSource* source : Enabled())
        if (Owns(*source)) ApplyVolume(*source);
}

float AudioSystem::GroupVolume(const std::string& group) const { return groupVolumes[GroupIndex(group)]; }

void AudioSystem::EndFrame() {
    if (renderer) {
        // Rendering and collecting come before the loop below, which looks at whether the clips
        // are ready.
        renderer->RenderFor(ClipRenderer::sliceSeconds);
        AudioClip::CollectRendered();
    }
    // About once a second the stored clips give back what they played; the mixer reads it in again.
    if (deviceOpen && ++framesSinceDrop >= framesBetweenDrops) {
        framesSinceDrop = 0;
        AudioClip::DropPlayedSamples();
    }
    for (AudioSource* source : Enabled()) {
        // Goes by game time, not by the mixer. Stop clears both playingClip and waitingForClip, so
        // the next test does not reach a null clip.
        if (source->Finished()) source->Stop();
        if (source->waitingForClip && source->playingClip->Ready()) StartChannel(*source);
        // Repeated each frame because volume and group are plain fields, whose changes nobody
        // reports.
        if (Owns(*source)) ApplyVolume(*source);
    }
}

void AudioSystem::Dump(nlohmann::json& out) const {
    auto playing = nlohmann::json::array();
    for (const AudioSource* source : Enabled())
        if (source->IsPlaying()) playing.push_back(source->playingClip->Name());
    out["audio"] = {{"playing", std::move(playing)}};
}

const std::vector<AudioSource*>& AudioSystem::Sources() { return Enabled(); }

void AudioSystem::Register(AudioSource* source) {
    auto& sources = Enabled();
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
    // A source that was disabled when Pause ran missed its SetHeld, so the state is brought up to
    // date here.
    if (auto* system = Active()) source->SetHeld(system->paused);
}

void AudioSystem::Unregister(AudioSource* source) { std::erase(Enabled(), source); }

void AudioSystem::StartChannel(AudioSource& source) {
    if (!deviceOpen) {
        // Waits only if a device is still expected; otherwise the source plays silently in game
        // time.
        source.waitingForClip = deviceComing;
        return;
    }
    Mix_Chunk* chunk = source.playingClip->Chunk();
    // No chunk from a clip that is not ready means its samples are still to come. No chunk from a
    // ready clip means it is empty or failed, and waiting would not help.
    source.waitingForClip = !chunk && !source.playingClip->Ready();
    if (source.waitingForClip) return;
    int channel = chunk ? FreeChannel() : -1;
    if (chunk && channel < 0) {
        if (!warnedChannels) Log::Warning("every mixer channel is busy; some sounds play silent");
        warnedChannels = true;
    }
    if (channel < 0) return;
    // Volume first, so that the first samples already play at the right level.
    source.channel = channel;
    channelOwners[static_cast<size_t>(channel)] = &source;
    ApplyVolume(source);
    if (Mix().PlayChannel(channel, chunk, source.loop ? -1 : 0) < 0) {
        Log::Warning("sound '" + source.playingClip->Name() + "' does not play: " + SDL_GetError());
        channelOwners[static_cast<size_t>(channel)] = nullptr;
        source.channel = -1;
        return;
    }
    // PlayChannel starts the sound running, so a pause of the source or of the system is applied
    // right after it.
    PauseChannel(source);
}

void AudioSystem::StopChannel(AudioSource& source) {
    // The channel may have passed to another source, whose sound must not be cut off.
    if (!Owns(source)) return;
    Mix().HaltChannel(source.channel);
    channelOwners[static_cast<size_t>(source.channel)] = nullptr;
    source.channel = -1;
}

void AudioSystem::PauseChannel(AudioSource& source) {
    if (!Owns(source)) return;
    if (source.paused || paused)
        Mix().Pause(source.channel);
    else
        Mix().Resume(source.channel);
}

// The mixer calls this on its audio thread with the finished mix. The size is in bytes: 4096 of
// them are 2048 samples, or 1024 stereo frames.
void AudioSystem::LimitMix(void* limiter, uint8_t* stream, int bytes) {
    static_cast<MixLimiter*>(limiter)->Process(reinterpret_cast<int16_t*>(stream),
                                               static_cast<size_t>(bytes) / sizeof(int16_t));
}

void AudioSystem::ApplyVolume(const AudioSource& source) {
    // A source at 0.5 in a group at 0.5 gives 0.25, which is 32 of the mixer's 128 before any
    // headroom is taken off.
    float level = std::clamp(source.volume, 0.0f, 1.0f) * groupVolumes[GroupIndex(source.group)];
    if (limiter) level *= MixLimiter::headroom;
    Mix().Volume(source.channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

int AudioSystem::FreeChannel() const {
    for (size_t i = 0; i < channelOwners.size(); ++i) {
        const AudioSource* owner = channelOwners[i];
        // The owner is looked up in the list before it is read, as the pointer may be to a
        // destroyed source. The mixer is not asked, so a one-shot's channel stays taken until the
        // source is stopped.
        bool live = owner && std::find(Enabled().begin(), Enabled().end(), owner) != Enabled().end();
        if (!live || owner->channel != static_cast<int>(i)) return static_cast<int>(i);
    }
    return -1;
}

// Both sides must agree: the source names the channel, and the channel's entry names the source. A
// number left over from an earlier use fails here.
bool AudioSystem::Owns(const AudioSource& source) const {
    return deviceOpen && source.channel >= 0 && static_cast<size_t>(source.channel) < channelOwners.size() &&
           channelOwners[static_cast<size_t>(source.channel)] == &source;
}

int AudioSystem::GroupIndex(const std::string& group) const {
    if (group == "music") return 0;
    if (group == "effects") return 1;
    // ApplyVolume comes here every frame, so names already warned about are remembered and each is
    // logged once.
    if (std::find(warnedGroups.begin(), warnedGroups.end(), group) == warnedGroups.end()) {
        warnedGroups.push_back(group);
        Log::Warning("no audio group named '" + group + "' (music or effects); using effects");
    }
    return 1;
}
