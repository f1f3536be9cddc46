#include "platform/app/PlatformSystems.h"

#include "platform/app/StartupTiming.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/phone/LocalAdvertising.h"
#include "platform/phone/LocalGameServices.h"
#include "platform/phone/LocalShareSheet.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UISystem.h"

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool inBrowser = true;
#else
constexpr bool inBrowser = false;
#endif
}  // namespace

PlatformSystems::PlatformSystems(Engine& owner, const std::string& dataDir, bool headless, SDL_Renderer* target)
    : engine(owner),
      physics(std::make_unique<PhysicsWorld>()),
      audio(std::make_unique<AudioSystem>()),
      ui(std::make_unique<UISystem>()),
      renderer(std::make_unique<Renderer>()),
      gameServices(
          std::make_unique<LocalGameServices>(dataDir.empty() ? std::string() : dataDir + "/gameservices.sqlite")),
      ads(std::make_unique<LocalAdvertising>()),
      share(std::make_unique<LocalShareSheet>()) {
    // Made clips are kept between launches; headless runs make none, and a browser makes them again
    // in memory rather than spend the player's storage on them.
    if (std::string cache = headless || dataDir.empty() || inBrowser ? "" : Device::CacheDir(); !cache.empty())
        AudioClip::SetStoreDir(cache + "/sounds");
    // The device opens once the first frames are shown (StartSound).
    if (!headless) audio->OpenSoon();
    if (target) renderer->SetTarget(target);
    // The local game services stand in for the phone's; reports reach them from the first frame.
    gameServices->Activate();
    // The frame calls each phase in its own order; this order only matters among the systems that
    // share a phase (the services' callbacks).
    for (EngineSystem* s : std::initializer_list<EngineSystem*>{physics.get(), ui.get(), renderer.get(), audio.get(),
                                                                gameServices.get(), ads.get(), share.get()})
        engine.AddSystem(s);
}

void PlatformSystems::StartSound() {
    audio->Open();
    StartupTiming::Mark("sound started");
}

PlatformSystems::~PlatformSystems() {
    // The objects' components unregister from the systems as they go, so they go first.
    engine.DestroyAll();
    for (EngineSystem* s : std::initializer_list<EngineSystem*>{share.get(), ads.get(), gameServices.get(), audio.get(),
                                                                renderer.get(), ui.get(), physics.get()})
        engine.RemoveSystem(s);
    renderer->ReleaseTarget();
    AudioClip::SetStoreDir("");
}
