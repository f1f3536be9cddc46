#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

// Sends the enemies and bosses of the bonus game: a repeating tick whose waves follow Harvok's
// drink points and whose bosses follow the kill score. The children of its object are the spawn
// points.
class SpawnEnemy : public Behaviour {
public:
    static inline Handle<SpawnEnemy> instance;

    std::vector<Handle<GameObject>> spawnPoints;
    std::vector<TemplateRef> Enemies;
    float setSpeed = 2;
    float setZigZag = 2;
    bool bossMode = false;
    int bossLevel = 1;
    float spawnRepeat = 0;
    int spawnSpeedMode = 0;
    std::vector<int> usedPoints;
    bool automateLevel = false;
    int nextLevelCounter = 100;
    int drinkTracker = 0;
    float autoRepeat = 1.8f;
    bool badEnding = false;

    void Awake() override;

    // The first tick after startT seconds, then one every repeatT seconds.
    void StartSpawn(float startT, float repeatT);
    // Cancels every pending tick.
    void StopSpawn();
    // One spawn tick.
    void Spawn();

    static void Describe(Registry<SpawnEnemy>& r);
};
