#pragma once
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

// Plays a clip on its object. Whether it plays and how far it got are kept in game time, so they
// read the same with or without an audio device: a one-shot stops by itself after the clip's length.
class AudioSource : public Behaviour {
public:
    AudioClipRef clip;
    bool loop = false;
    float volume = 1;               // 0..1, times its group's volume
    bool playOnAwake = false;       // plays each time the source is enabled
    std::string group = "effects";  // "music" or "effects"

    ~AudioSource() override;

    // Plays the clip from its start (also when playing or paused).
    void Play();
    void Stop();
    // Holds the clip where it is, until UnPause.
    void Pause();
    void UnPause();

    // Playing and not paused; a one-shot stops being so once its length has passed.
    bool IsPlaying() const;
    bool IsPaused() const { return playing && paused && !Finished(); }
    // Seconds of the clip (0 without one).
    float ClipLength() const;
    // Seconds into the clip while playing or paused (a loop counts from its start each pass), else 0.
    float Time() const;

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(Registry<AudioSource>& r);

private:
    friend class AudioSystem;
    bool Running() const { return playing && !paused && !held; }
    int64_t ElapsedTicks() const;
    bool Finished() const;
    // The audio system holds every source while it is paused.
    void SetHeld(bool on);
    // After a change of state: a stretch of playing ends or begins.
    void Retime(bool wasRunning);
    void WarnOnce(bool& flag, const std::string& message);

    AudioClipRef playingClip;  // the clip as it was when Play was called
    int64_t lengthTicks = 0;
    bool playing = false, paused = false, held = false;
    int64_t elapsedBefore = 0;    // ticks played before the current stretch
    int64_t stretchStart = 0;     // when the current stretch of playing began
    int channel = -1;             // the mixer channel, when a device plays it
    bool waitingForClip = false;  // to start on a channel once its clip is made
    bool warnedDisabled = false, warnedNoClip = false;
};
