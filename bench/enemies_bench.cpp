// A frame of the bonus game in endless mode: Harvok passed out as a ragdoll, up to 300 enemies of every
// kind on screen (straight, zig-zag and chasing Enemy01s, sweeping and diving Enemy02s, robots),
// the spawner ticking and counting drink points; behaviours, physics, the HUD, sound timing and
// the headless renderer, as the game runs them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "enemies/Enemy01.h"
#include "enemies/Enemy02.h"
#include "enemies/Robo01.h"
#include "enemies/SpawnEnemy.h"
#include "platform/core/Engine.h"

namespace {
constexpr float keepAboveY = 1.0f;  // enemies that come lower go back up, before they reach him
constexpr float robotKeepOutX = 2.6f;

struct Placed {
    Handle<GameObject> object;
    Vec2 start;
};

// A third of each kind of enemy, spread over the upper screen and the robots' lanes.
std::vector<Placed> PlaceEnemies(Engine& engine, SpawnEnemy& spawner, int enemyCount) {
    std::vector<Placed> placed;
    for (int i = 0; i < enemyCount; ++i) {
        int kind = i % 3;
        float x = -2.7f + 5.4f * static_cast<float>(i % 25) / 24.0f;
        float y = 1.6f + 0.3f * static_cast<float>(i / 25);
        GameObject* copy = nullptr;
        if (kind == 0) {
            Enemy01* t = spawner.Enemies[SpawnEnemy::enemy01].Get()->GetComponent<Enemy01>();
            t->_fall = i % 2 == 0;
            t->_zigZag = i % 4 == 0;
            t->_target = i % 2 == 1;
            copy = engine.Instantiate(spawner.Enemies[SpawnEnemy::enemy01], Vec2{x, y});
        } else if (kind == 1) {
            copy = engine.Instantiate(spawner.Enemies[SpawnEnemy::enemy02], Vec2{x, y});
            copy->GetComponent<Enemy02>()->unitType = i % 2;
        } else {
            bool left = i % 2 == 1;
            x = (left ? 1 : -1) * (3.47f - 0.03f * static_cast<float>(i % 25));
            y = 0;
            copy = engine.Instantiate(spawner.Enemies[SpawnEnemy::robo01], Vec2{x, y});
            copy->GetComponent<Robo01>()->left = left;
        }
        placed.push_back({copy, {x, y}});
    }
    return placed;
}

bool Near(const GameObject& enemy) {
    Vec2 p = enemy.Position();
    if (enemy.GetComponent<Robo01>()) return std::fabs(p.x) < robotKeepOutX;
    return p.y < keepAboveY;
}

// Keeps the enemies on screen and away from Harvok: ours go back to where they started, the
// spawner's own go.
void Herd(Engine& engine, const std::vector<Placed>& placed) {
    for (const auto& p : placed)
        if (GameObject* e = p.object.Get(); e && Near(*e)) e->SetPosition(p.start);
    for (GameObject* root : engine.Roots()) {
        if (root->tag != "Enemy" || root->IsDestroyPending() || !Near(*root)) continue;
        bool ours = false;
        for (const auto& p : placed) ours = ours || p.object.Get() == root;
        if (!ours) engine.Destroy(root);
    }
}

void EnemiesFrameEndless(benchmark::State& state) {
    BenchGame game(3);
    Engine& engine = game.engine;
    game.PlayBonusOpening();
    SpawnEnemy& spawner = *SpawnEnemy::instance;
    // The waves wait until he lies still and his bottle has gone.
    spawner.StopSpawn();
    for (int i = 0; i < 60 * 4; ++i) game.Step();
    HarvokCtrl::instance->drinkPoints = 700;
    spawner.Spawn();              // endless mode on
    spawner.StartSpawn(2, 1.8f);  // the interval of the last speed-up step
    std::vector<Placed> placed = PlaceEnemies(engine, spawner, static_cast<int>(state.range(0)));
    game.Step();

    long frame = 0;
    double enemies = 0;
    for (auto _ : state) {
        // He drinks on in his sleep, a point each half second, so that endless mode counts.
        if (++frame % 30 == 0) HarvokCtrl::instance->drinkPoints += 1;
        HarvokCtrl::instance->maxDeathTime = 15;
        game.Step();
        Herd(engine, placed);
        enemies += static_cast<double>(engine.FindAllWithTag("Enemy").size());
    }
    state.counters["enemies"] = frame ? enemies / static_cast<double>(frame) : 0;
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
    state.counters["alive"] = HarvokCtrl::instance && !HarvokCtrl::instance->dead ? 1 : 0;
    state.counters["endless"] = spawner.automateLevel ? 1 : 0;
    // The frame's time shared out over the enemies placed: flat when the frame grows linearly.
    double placedFrames = static_cast<double>(state.range(0)) * static_cast<double>(frame);
    state.counters["perEnemy"] =
        benchmark::Counter(placedFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// None for the frame without them, then counts that show how a frame grows with the enemies.
BENCHMARK(EnemiesFrameEndless)
    ->Arg(150)
    ->Arg(0)
    ->Arg(19)
    ->Arg(75)
    ->Arg(300)
    ->Arg(600)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0);
// Set numbers of frames, for counting instructions (which a loaded machine does not change) under
// callgrind: the second run minus the first is 300 frames.
BENCHMARK(EnemiesFrameEndless)->Name("EnemiesFrameEndlessOnce")->Arg(19)->Arg(300)->Iterations(1);
BENCHMARK(EnemiesFrameEndless)->Name("EnemiesFrameEndlessCounted")->Arg(19)->Arg(300)->Iterations(301);
}  // namespace

BENCHMARK_MAIN();
