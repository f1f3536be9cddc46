#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "services/Sound.h"

// The one place that starts and stops sounds, by name. While the background track plays, any
// other sound silences it and the track starts again once that sound has run out, unless its
// game has ended meanwhile. Kept for the whole run.
class AudioManager : public Behaviour {
public:
    static inline Handle<AudioManager> instance;
    static constexpr const char* missingSound = "E Man! er is geen kaulo sound met de naam ";

    float masterVolume = 1;
    std::vector<Sound> sounds;
    bool sleepLoopOn = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlaySound(const std::string& _name);
    void StopSound(const std::string& _name);
    bool SoundActive(const std::string& _name) const;
    void StopAllSound();
    void SetMasterVolume(float volume);
    void LevelUpSound();
    void StartBonus();
    void KillSoundB();
    void TimerSoundLoopB();
    void NearDeathSound();

    // The names now playing, for the state dump.
    std::vector<std::string> PlayingNames() const;

    static void Describe(Registry<AudioManager>& r);

private:
    const Sound* Find(const std::string& name) const;
    Sequence WaitCallBG(Sound sound);
    Sequence LevelUpWait();
    Sequence StartSoundB();
    Sequence KillSound();
    Sequence LoopSoundTimer();
};
