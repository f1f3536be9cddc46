/*
 * Keeps a source's playing state in game ticks and passes each change on to the audio system,
 * which puts it on a mixer channel if it can. Elapsed time is elapsedBefore plus the stretch
 * running since stretchStart. Pause, UnPause and SetHeld therefore note whether the clock ran,
 * change their flag and let Retime end or begin a stretch. The mixer is never asked how far it
 * got: a one-shot is finished when its length has passed, and AudioSystem::EndFrame then stops it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

// OnDisable has normally done this already; a source removed without it must not stay listed.
AudioSource::~AudioSource() {
    if (channel >= 0) Stop();
    AudioSystem::Unregister(this);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        WarnOnce(warnedDisabled, "cannot play while disabled or inactive");
        return;
    }
    if (!clip) {
        WarnOnce(warnedNoClip, "has no clip to play");
        return;
    }
    Stop();
    AudioSystem* system = AudioSystem::Active();
    playingClip = clip;
    lengthTicks = ::Time::ToTicks(static_cast<double>(clip->FrameCount()) / AudioClip::sampleRate);
    playing = true;
    paused = false;
    // Started during a pause of the whole system, the source is held from the outset and its clock
    // stands at 0 until SetHeld(false).
    held = system && system->IsPaused();
    elapsedBefore = 0;
    stretchStart = ::Time::Ticks();
    if (system) system->StartChannel(*this);
}

void AudioSource::Stop() {
    if (auto* system = AudioSystem::Active(); system && channel >= 0) system->StopChannel(*this);
    channel = -1;
    waitingForClip = false;
    playing = paused = false;
    elapsedBefore = 0;
    playingClip = nullptr;
}

void AudioSource::Pause() {
    // A one-shot that has run out stays marked as playing until EndFrame stops it, hence the test
    // of Finished.
    if (!playing || paused || Finished()) return;
    bool was = Running();
    paused = true;
    Retime(was);
    if (auto* system = AudioSystem::Active()) system->PauseChannel(*this);
}

void AudioSource::UnPause() {
    if (!playing || !paused) return;
    bool was = Running();
    paused = false;
    Retime(was);
    if (auto* system = AudioSystem::Active()) system->PauseChannel(*this);
}

bool AudioSource::IsPlaying() const { return playing && !paused && !Finished(); }

float AudioSource::ClipLength() const { return clip ? clip->Length() : 0.0f; }

float AudioSource::Time() const {
    if (!playing || Finished()) return 0;
    int64_t elapsed = ElapsedTicks();
    // A loop of 2 s that has played for 5 s is 1 s into its pass. The test of the length avoids a
    // division by zero for an empty clip.
    if (loop && lengthTicks > 0) elapsed %= lengthTicks;
    return static_cast<float>(static_cast<double>(elapsed) / ::Time::ticksPerSecond);
}

void AudioSource::OnEnable() {
    AudioSystem::Register(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioSystem::Unregister(this);
}

int64_t AudioSource::ElapsedTicks() const { return elapsedBefore + (Running() ? ::Time::Ticks() - stretchStart : 0); }

bool AudioSource::Finished() const { return playing && !loop && ElapsedTicks() >= lengthTicks; }

void AudioSource::SetHeld(bool on) {
    bool was = Running();
    held = on;
    Retime(was);
}

void AudioSource::Retime(bool wasRunning) {
    // Pausing 3 s into a stretch adds those 3 s to elapsedBefore. When paused and held overlap, a
    // new stretch begins only after both are cleared.
    bool now = Running();
    if (wasRunning && !now) elapsedBefore += ::Time::Ticks() - stretchStart;
    if (!wasRunning && now) stretchStart = ::Time::Ticks();
}

void AudioSource::WarnOnce(bool& flag, const std::string& message) {
    if (flag) return;
    flag = true;
    Log::Warning("AudioSource on '" + Object().Path() + "' " + message);
}

void AudioSource::Describe(Registry<AudioSource>& r) {
    r.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume, {0, 1})
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("group", &AudioSource::group)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}
HARVOK_REGISTER(AudioSource);
