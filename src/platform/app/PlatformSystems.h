#pragma once
#include <memory>
#include <string>

struct SDL_Renderer;
class Engine;
class PhysicsWorld;
class AudioSystem;
class UISystem;
class Renderer;
class LocalGameServices;
class LocalAdvertising;
class LocalShareSheet;

// Everything the engine drives besides the objects themselves: physics, UI, drawing, sound and
// the local stand-ins for the phone's services. The game binary and the tests build the same set.
class PlatformSystems {
public:
    // An empty dataDir keeps the local services' store in memory (tests). Unless headless, sound
    // waits for StartSound, so that opening the device does not hold up the first frame.
    PlatformSystems(Engine& engine, const std::string& dataDir, bool headless, SDL_Renderer* target = nullptr);
    // Opens the audio device; the sources asked to play meanwhile start as their clips are ready.
    void StartSound();
    ~PlatformSystems();
    PlatformSystems(const PlatformSystems&) = delete;
    PlatformSystems& operator=(const PlatformSystems&) = delete;

    PhysicsWorld& Physics() { return *physics; }
    AudioSystem& Audio() { return *audio; }
    UISystem& UI() { return *ui; }
    Renderer& Render() { return *renderer; }
    LocalGameServices& GameServices() { return *gameServices; }
    LocalAdvertising& Ads() { return *ads; }
    LocalShareSheet& Share() { return *share; }

private:
    Engine& engine;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<UISystem> ui;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<LocalGameServices> gameServices;
    std::unique_ptr<LocalAdvertising> ads;
    std::unique_ptr<LocalShareSheet> share;
};
