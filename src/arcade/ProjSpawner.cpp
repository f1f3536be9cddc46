/*
 * Drops projectiles from a row of columns at a fixed interval. Start builds the columns,
 * SpawnStart picks a pattern by level, and the repeating call turns that pattern into column
 * numbers for SpawnAt.
 */
#include "arcade/ProjSpawner.h"

#include "arcade/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Singleton.h"

void ProjSpawner::Awake() {
    RegisterSingleton(instance, this, DuplicatePolicy::RemoveObject);
    if (!projectile) Log::Message("Projectile not set");
}

void ProjSpawner::Start() {
    spawnX.clear();
    // Columns every 0.5 from the left bound to the right one: 11 of them.
    for (int i = 0;; ++i) {
        float x = boundarieL + 0.5f * static_cast<float>(i);
        // The small tolerance keeps the last column if rounding puts it just past the bound.
        if (x > boundarieR + 1e-4f) break;
        spawnX.push_back(x);
    }
}

void ProjSpawner::SpawnStart() {
    GameManager* gm = GameManager::instance.Get();
    int level = gm ? gm->currentLevel : 0;
    if (level >= 10) spawnmode2 = true;
    InvokeRepeating(spawnmode2 ? "AfterLevelTen" : "Spawn", spawnStart, spawnRepeatSeconds);
}

// Goes by the stored flag, not the level: winning level 9 raises the level to 10 before this call,
// while "Spawn" is still the one repeating.
void ProjSpawner::SpawnStop() { CancelInvoke(spawnmode2 ? "AfterLevelTen" : "Spawn"); }

void ProjSpawner::SpawnAt(int column) {
    if (column < 0 || column >= static_cast<int>(spawnX.size())) return;
    GetEngine().Instantiate(projectile, Vec2{spawnX[static_cast<size_t>(column)], spawnY});
}

// A neighbour that would fall outside, or on column 0 at the left, moves to the other side at
// twice the gap. With 11 columns, a gap of 2 and n = 2, column 5 gives 5, 3, 7 and column 0 gives
// 0, 4, 2.
std::vector<int> ProjSpawner::ClusterColumns(int c, int g, int n, int count) {
    std::vector<int> columns{c};
    if (n >= 1) columns.push_back(c - g < 1 ? c + 2 * g : c - g);
    if (n == 2) columns.push_back(c + g >= count ? c - 2 * g : c + g);
    return columns;
}

// Fills the row except for three adjacent columns. Of 11, a = 5 leaves 4 to 6 open, a = 0 leaves 0
// to 2, and a = 10 leaves 8 to 10.
std::vector<int> ProjSpawner::WallColumns(int a, int count) {
    int left = a - 1 < 1 ? a + 2 : a - 1;
    int right = a + 1 >= count ? a - 2 : a + 1;
    std::vector<int> columns;
    for (int i = 0; i < count; ++i)
        if (i != a && i != left && i != right) columns.push_back(i);
    return columns;
}

void ProjSpawner::Spawn() {
    const int count = static_cast<int>(spawnX.size());
    // Both are drawn on every call, whatever the pattern.
    int c = Random::Range(0, count);
    int g = Random::Range(1, 4);
    if (!Classic) {
        SpawnAt(c);
        return;
    }
    int n = Random::Range(0, 3);
    for (int column : ClusterColumns(c, g, n, count)) SpawnAt(column);
}

void ProjSpawner::AfterLevelTen() {
    const int count = static_cast<int>(spawnX.size());
    for (int column : WallColumns(Random::Range(0, count), count)) SpawnAt(column);
}

void ProjSpawner::Describe(Registry<ProjSpawner>& r) {
    r.Field("Classic", &ProjSpawner::Classic)
        .Field("spawnStart", &ProjSpawner::spawnStart, {0, 60})
        .Field("spawnRepeatSeconds", &ProjSpawner::spawnRepeatSeconds, {0.05, 60})
        .Field("pSpawnPos", &ProjSpawner::pSpawnPos, {-100, 100})
        .Field("spawnX", &ProjSpawner::spawnX, {-100, 100})
        .Field("projectile", &ProjSpawner::projectile)
        .Field("spawnmode2", &ProjSpawner::spawnmode2)
        .Method("SpawnStart", &ProjSpawner::SpawnStart)
        .Method("SpawnStop", &ProjSpawner::SpawnStop)
        .Method("Spawn", &ProjSpawner::Spawn)
        .Method("AfterLevelTen", &ProjSpawner::AfterLevelTen);
}
HARVOK_REGISTER(ProjSpawner);
