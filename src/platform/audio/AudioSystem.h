#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

class AudioSource;
class ClipRenderer;
class MixLimiter;

// The game's sound output: opens the audio device (44100 Hz stereo) and plays the sources' clips on
// mixer channels, with master volumes for music and effects. While the device plays, its worker
// makes the synthesised clips; a source whose clip is not made yet starts as soon as it is. Without
// a device it runs silent and makes no clip, and the sources keep their playing state and time in
// game time all the same.
class AudioSystem : public EngineSystem {
public:
    static constexpr int mixerChannels = 32;

    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the device; true when one plays. A headless run stays silent without a word; a device
    // that does not open logs one warning and leaves the system silent.
    bool Open(bool headless = false);
    // The device opens later (once the first frames are shown): until then the sources asked to
    // play wait for it, as they do for a clip that is not made yet.
    void OpenSoon() { deviceComing = true; }
    void Close();
    bool IsSilent() const { return !deviceOpen; }

    // The system registered with the running engine, or null.
    static AudioSystem* Active();

    // Pauses or resumes every channel (the window lost or regained focus); the sources' time stands still meanwhile.
    void Pause(bool pause);
    bool IsPaused() const { return paused; }

    // Master volume of a group, "music" or "effects", from 0 to 1.
    void SetGroupVolume(const std::string& group, float volume);
    float GroupVolume(const std::string& group) const;

    // Starts the sources whose clips are now made, ends the one-shots whose time is up and keeps
    // the channels' volumes current.
    void EndFrame() override;
    // The worker making clips; null without a device.
    ClipRenderer* Renderer() const { return renderer.get(); }
    // "audio": {"playing": [names of the clips playing]}.
    void Dump(nlohmann::json& out) const override;

    // Enabled sources, in the order they were enabled.
    static const std::vector<AudioSource*>& Sources();

private:
    friend class AudioSource;
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
    void StartChannel(AudioSource& source);
    void StopChannel(AudioSource& source);
    // Matches the channel's pause to the source's and the system's.
    void PauseChannel(AudioSource& source);
    void ApplyVolume(const AudioSource& source);
    int FreeChannel() const;
    bool Owns(const AudioSource& source) const;
    // 0 music, 1 effects; unknown names warn once and count as effects.
    int GroupIndex(const std::string& group) const;

    static constexpr int framesBetweenDrops = 60;

    static void LimitMix(void* limiter, uint8_t* stream, int bytes);

    std::unique_ptr<ClipRenderer> renderer;
    // Brings the mix, made at the limiter's headroom, back to full level without clipping; null
    // when the device's format is not the one it works on, and the channels then mix at full level.
    std::unique_ptr<MixLimiter> limiter;
    int framesSinceDrop = 0;
    bool deviceOpen = false;
    bool deviceComing = false;
    bool subsystemStarted = false;
    bool paused = false;
    float groupVolumes[2] = {1, 1};
    std::vector<AudioSource*> channelOwners;
    mutable std::vector<std::string> warnedGroups;
    bool warnedChannels = false;
};
