#include "enemies/SpawnEnemy.h"

#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"

void SpawnEnemy::Awake() {
    RegisterSingleton(instance, this, DuplicatePolicy::RemoveBehaviour);
    for (GameObject* point : Object().Children()) spawnPoints.emplace_back(point);
}

void SpawnEnemy::StartSpawn(float startT, float repeatT) { InvokeRepeating("Spawn", startT, repeatT); }

void SpawnEnemy::StopSpawn() { CancelInvoke(); }

void SpawnEnemy::Spawn() {
    // The waves and the bosses of each tick come here: the bad ending's pursuer, the boss
    // entries by kill score, then the wave of the drink points with its speed-up step.
}

void SpawnEnemy::Describe(Registry<SpawnEnemy>& r) {
    r.Field("spawnPoints", &SpawnEnemy::spawnPoints)
        .Field("Enemies", &SpawnEnemy::Enemies)
        .Field("setSpeed", &SpawnEnemy::setSpeed)
        .Field("setZigZag", &SpawnEnemy::setZigZag)
        .Field("bossMode", &SpawnEnemy::bossMode)
        .Field("bossLevel", &SpawnEnemy::bossLevel)
        .Field("spawnRepeat", &SpawnEnemy::spawnRepeat)
        .Field("spawnSpeedMode", &SpawnEnemy::spawnSpeedMode)
        .Field("usedPoints", &SpawnEnemy::usedPoints)
        .Field("automateLevel", &SpawnEnemy::automateLevel)
        .Field("nextLevelCounter", &SpawnEnemy::nextLevelCounter)
        .Field("drinkTracker", &SpawnEnemy::drinkTracker)
        .Field("autoRepeat", &SpawnEnemy::autoRepeat)
        .Field("badEnding", &SpawnEnemy::badEnding)
        .Method("Spawn", &SpawnEnemy::Spawn)
        .Method("StopSpawn", &SpawnEnemy::StopSpawn);
}
HARVOK_REGISTER(SpawnEnemy);
