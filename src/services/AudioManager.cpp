/*
 * Starts and stops the sounds of one table by name and runs the timed sequences around them.
 * PlaySound looks up the entry and, if it interrupts the background track, leaves WaitCallBG to
 * bring the track back after the sound's length. The sources are made in Start, so the table must
 * be filled before then. The sequences outlive the scenes they were started in, so they ask the
 * game managers' handles again after each wait that decides about the track.
 */
#include "services/AudioManager.h"

#include "arcade/GameManager.h"
#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Singleton.h"

namespace {
constexpr const char* background = "LevelBackground";

// The bonus game's drinker, or null once his scene has been left.
HarvokCtrl* Npc() { return HarvokCtrl::instance.Get(); }

bool NpcPassedOut() {
    HarvokCtrl* npc = Npc();
    return npc && npc->_passOut;
}

bool NpcDead() {
    HarvokCtrl* npc = Npc();
    return npc && npc->dead;
}
}  // namespace

void AudioManager::Awake() {
    // Only the instance that wins the registration adds the dump section. Its lambda holds this,
    // so the section must not outlive the manager.
    if (RegisterSingleton(instance, this, DuplicatePolicy::RemoveObject))
        GetEngine().SetDumpSection("sounds", [this] { return nlohmann::json(PlayingNames()); });
    DontDestroyOnLoad();
}

void AudioManager::OnDestroy() {
    // The check keeps the removal of a duplicate from clearing the section of the registered
    // instance.
    if (instance.Get() == this) GetEngine().ClearDumpSection("sounds");
}

void AudioManager::Start() {
    for (size_t i = 0; i < sounds.size(); ++i) {
        GameObject* child = GetEngine().CreateObject("Audio" + std::to_string(i) + " " + sounds[i].name, &Object());
        sounds[i].SetSource(child->AddComponent<AudioSource>());
    }
    // Comes after the loop, because SetMasterVolume skips entries that have no source yet.
    SetMasterVolume(masterVolume);
}

const Sound* AudioManager::Find(const std::string& name) const {
    for (const auto& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioManager::PlaySound(const std::string& _name) {
    const Sound* sound = Find(_name);
    if (!sound) {
        Log::Warning(missingSound + _name);
        return;
    }
    // Only a sound that finds the track playing starts a wait. A second sound during the silence
    // starts none, so the first sound's length sets when the track returns.
    if (sound->name != background && SoundActive(background)) {
        StopSound(background);
        StartSequence(WaitCallBG(*sound));
    }
    sound->Play();
}

// The entry is taken by value because the sequence runs on after PlaySound has returned.
Sequence AudioManager::WaitCallBG(Sound sound) {
    AudioSource* source = sound.soundSource.Get();
    co_await Wait(source ? source->ClipLength() : 0);
    // The managers consulted here may have gone with their scenes; the handles say so.
    if (auto* gm = GameManager::instance.Get(); gm && !gm->roundOver) PlaySound(background);
    if (BonusGameManager::instance.Get() && Npc() && !NpcDead() && !NpcPassedOut()) PlaySound(background);
    co_await Wait(0.1f);
    // If the same sound is playing again a tenth of a second later, the track gives way to it once
    // more.
    if (SoundActive(sound.name)) StopSound(background);
}

void AudioManager::StopSound(const std::string& _name) {
    for (const auto& s : sounds)
        if (s.name == _name) s.Stop();
}

bool AudioManager::SoundActive(const std::string& _name) const {
    const Sound* sound = Find(_name);
    return sound && sound->IsPlaying();
}

void AudioManager::StopAllSound() {
    for (const auto& s : sounds)
        if (SoundActive(s.name)) StopSound(s.name);
}

void AudioManager::SetMasterVolume(float volume) {
    for (const auto& s : sounds)
        if (auto* source = s.soundSource.Get()) source->volume = volume;
}

void AudioManager::LevelUpSound() {
    PlaySound("LevelUp");
    StartSequence(LevelUpWait());
}

Sequence AudioManager::LevelUpWait() {
    co_await Wait(1.463f);
    PlaySound("PlayerScore");
}

void AudioManager::StartBonus() { StartSequence(StartSoundB()); }

Sequence AudioManager::StartSoundB() {
    PlaySound("LevelStart");
    co_await Wait(6);
    StopSound("LevelStart");
}

void AudioManager::KillSoundB() {
    // The upper bound is excluded, so the draw is 0 to 4: 0 and 1 give Ehit01, 2 and 3 give
    // Ehit02, and 4 gives Ehit03, a split of 2:2:1.
    int draw = Random::Range(0, 5);
    PlaySound(draw <= 1 ? "Ehit01" : draw <= 3 ? "Ehit02" : "Ehit03");
}

Sequence AudioManager::KillSound() {
    if (NpcDead()) co_return;
    PlaySound("PlayerHit");
    co_await Wait(0.5f);
    StopSound("PlayerHit");
}

void AudioManager::TimerSoundLoopB() { StartSequence(LoopSoundTimer()); }

Sequence AudioManager::LoopSoundTimer() {
    sleepLoopOn = true;
    StopSound(background);
    co_await Wait(1.5f);
    // NpcPassedOut is false without a drinker, so Npc() is not null on the right-hand side. The
    // state is read once per round, so waking him ends the loop up to 2.85 s later.
    while (NpcPassedOut() && !Npc()->nearDeath) {
        PlaySound("Sleep");
        co_await Wait(2.85f);
    }
    StopSound("Sleep");
    sleepLoopOn = false;
    // A drinker who is gone took his scene with him: the track is not started for another scene.
    if (!Npc() || NpcPassedOut() || NpcDead()) co_return;
    co_await Wait(1.6f);
    PlaySound(background);
}

void AudioManager::NearDeathSound() {
    // Repeated calls while the sound runs do not start it over.
    if (!SoundActive("NearDeath")) PlaySound("NearDeath");
}

std::vector<std::string> AudioManager::PlayingNames() const {
    std::vector<std::string> names;
    for (const auto& s : sounds)
        if (s.IsPlaying()) names.push_back(s.name);
    return names;
}

void AudioManager::Describe(Registry<AudioManager>& r) {
    r.Field("masterVolume", &AudioManager::masterVolume, {0, 1})
        .Field("sounds", &AudioManager::sounds)
        .Field("sleepLoopOn", &AudioManager::sleepLoopOn)
        .Method("PlaySound", &AudioManager::PlaySound)
        .Method("StopSound", &AudioManager::StopSound)
        .Method("StopAllSound", &AudioManager::StopAllSound)
        .Method("SetMasterVolume", &AudioManager::SetMasterVolume)
        .Method("LevelUpSound", &AudioManager::LevelUpSound)
        .Method("StartBonus", &AudioManager::StartBonus)
        .Method("KillSoundB", &AudioManager::KillSoundB)
        .Method("TimerSoundLoopB", &AudioManager::TimerSoundLoopB)
        .Method("NearDeathSound", &AudioManager::NearDeathSound);
}
HARVOK_REGISTER(AudioManager);
