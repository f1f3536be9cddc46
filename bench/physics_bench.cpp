// Time of one physics fixed step: a pile of falling bodies, and sensors moved by position.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float dt = 0.02f;

// An engine with a physics world and a walled box of static colliders.
struct Arena {
    Engine engine;
    PhysicsWorld physics;

    Arena() {
        engine.AddSystem(&physics);
        Wall({0, -0.5f}, {24, 1});
        Wall({-12.5f, 15}, {1, 32});
        Wall({12.5f, 15}, {1, 32});
    }
    ~Arena() { engine.RemoveSystem(&physics); }

    void Wall(Vec2 at, Vec2 size) {
        GameObject* wall = engine.CreateObject("wall");
        wall->localPosition = at;
        wall->AddComponent<BoxCollider>()->size = size;
    }

    GameObject* Body(Vec2 at, BodyType type, bool circle, bool trigger) {
        GameObject* o = engine.CreateObject("body");
        o->localPosition = at;
        o->AddComponent<Rigidbody>()->bodyType = type;
        if (circle) {
            auto* c = o->AddComponent<CircleCollider>();
            c->radius = 0.35f;
            c->isTrigger = trigger;
        } else {
            auto* b = o->AddComponent<BoxCollider>();
            b->size = {0.7f, 0.7f};
            b->isTrigger = trigger;
        }
        return o;
    }
};

// 300 boxes and circles dropped in rows into the arena.
std::unique_ptr<Arena> MakePile() {
    auto arena = std::make_unique<Arena>();
    for (int i = 0; i < 300; ++i) {
        Vec2 at{-10.5f + static_cast<float>(i % 20) * 1.1f + (i / 20 % 2) * 0.3f,
                2 + static_cast<float>(i / 20) * 1.1f};
        arena->Body(at, BodyType::Dynamic, i % 2 == 1, false);
    }
    arena->physics.FixedStep(dt);
    return arena;
}

void BM_FixedStep300Falling(benchmark::State& state) {
    Log::SetEcho(false);
    std::unique_ptr<Arena> arena;
    int steps = 0;
    for (auto _ : state) {
        // Every 150 steps (3 s: falling, landing, piling up) the pile starts again.
        if (steps++ % 150 == 0) {
            state.PauseTiming();
            arena.reset();
            arena = MakePile();
            state.ResumeTiming();
        }
        arena->physics.FixedStep(dt);
    }
    state.counters["bodies"] = arena->physics.BodyCount();
    state.counters["contacts"] = arena->physics.ContactCount();
}
BENCHMARK(BM_FixedStep300Falling)->Unit(benchmark::kMicrosecond);

// 200 kinematic triggers moved by position through 100 static triggers: the pairs Box2D does not make.
void BM_FixedStepMovedTriggers(benchmark::State& state) {
    Log::SetEcho(false);
    Arena arena;
    std::vector<GameObject*> movers;
    for (int i = 0; i < 100; ++i)
        arena.Body({-10 + static_cast<float>(i % 10) * 2, 2 + static_cast<float>(i / 10) * 2}, BodyType::Static, false,
                   true);
    for (int i = 0; i < 200; ++i) movers.push_back(arena.Body({0, 0}, BodyType::Kinematic, i % 2 == 0, true));
    float t = 0;
    for (auto _ : state) {
        t += dt;
        for (size_t i = 0; i < movers.size(); ++i) {
            float phase = static_cast<float>(i) * 0.37f;
            movers[i]->localPosition = {9 * std::sin(t + phase), 11 + 9 * std::cos(0.7f * t + phase)};
        }
        arena.physics.FixedStep(dt);
    }
    state.counters["contacts"] = arena.physics.ContactCount();
}
BENCHMARK(BM_FixedStepMovedTriggers)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
