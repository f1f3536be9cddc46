// The engine's own cost per frame: 1,000 objects, each with one behaviour running one sequence.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
class Bobber : public Behaviour {
public:
    float phase = 0;
    void Update() override { phase += 0.01f; }
    void Start() override { StartSequence(Bob()); }
    // Never returns. Each round waits a quarter of a second, mirrors the object's height about
    // zero, then yields until the next frame, so the sequence stays live for the whole run.
    Sequence Bob() {
        for (;;) {
            co_await Wait(0.25f);
            Object().localPosition.y = -Object().localPosition.y;
            co_await NextFrame();
        }
    }
};

void EngineFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* object = engine.CreateObject("bobber");
        object->localPosition = {static_cast<float>(i % 40), 1};
        object->AddComponent<Bobber>();
    }
    // One frame runs untimed, so that first-frame work such as starting the behaviours stays out
    // of the measurement.
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.SetLabel(std::to_string(count) + " objects");
}
BENCHMARK(EngineFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Spawning and removing from a template, as the projectile rain does.
void SpawnAndRemove(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    GameObject* templ = engine.CreateObject("templ");
    templ->AddComponent<Bobber>();
    for (auto _ : state) {
        GameObject* copy = engine.Instantiate(templ, Vec2{1, 2});
        // Requested before the frame runs, so each iteration carries the full cost of one copy
        // made and one removed, and the copies are not left to pile up.
        engine.Destroy(copy);
        engine.Frame(1.0 / 60.0);
    }
}
BENCHMARK(SpawnAndRemove)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
