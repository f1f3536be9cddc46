#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

class Enemy01;

// Sends the enemies and bosses of the bonus game: a repeating tick whose waves follow Harvok's
// drink points and whose bosses follow the kill score. The children of its object are the spawn
// points. Past the last level an endless mode keeps shortening the interval between ticks.
class SpawnEnemy : public Behaviour {
public:
    static inline Handle<SpawnEnemy> instance;

    // What Enemies holds at each index.
    enum EnemyIndex { enemy01 = 0, boss01 = 1, enemy02 = 2, boss02 = 3, robo01 = 4, boss03 = 5, bossDeath = 6 };
    static constexpr int enemyCount = 7;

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

    static constexpr float roboX = 3.47f;

    void Awake() override;
    // Endless mode's count of drink-point rises.
    void Update() override;

    // The first tick after startT seconds, then one every repeatT seconds.
    void StartSpawn(float startT, float repeatT);
    // Cancels every pending tick.
    void StopSpawn();
    // One spawn tick.
    void Spawn();
    // The index of a spawn point for the current wave, steered away from the points it used.
    int RandomSpawnPoint();

    static void Describe(Registry<SpawnEnemy>& r);

private:
    bool BossEntry(int kills);
    void Wave(int d);
    void SpawnSpeedUp(int sMode, float startT, float repeatT);
    void AutoSpeedUp(float startT, float repeatT);

    void E1Loader(int type);
    void LoadTypeA();
    void LoadTypeB();
    void LoadTypeC();

    void Level0();
    void Level1();
    void Level2();
    void Level3();
    void Level4();
    void Level5();
    void Level6();
    void Level7();
    void Level8();
    // One enemy of the mixed waves: an Enemy01 of a preset or an Enemy02, at once or delayed.
    void MixedEnemy(int kinds, bool drawUnitType);

    Sequence SpawnDelay(int spoint, float _time);
    void RoboSpawn();
    void DeathSpawn();
    // The spawner's side of the bosses, named apart from the boss classes; each is true when the
    // boss was placed.
    bool SpawnBoss01(int type);
    bool SpawnBoss02();
    bool SpawnBoss03();

    // The template at an index, or null with one message per index for the whole game.
    GameObject* Template(int index);
    Enemy01* Enemy01Template();
    // A copy of the template at an index, at a place or at a spawn point; null when nothing was placed.
    GameObject* Place(int index, Vec2 at);
    GameObject* PlaceAtPoint(int index, int point);
    bool PointPosition(int point, Vec2& out);

    // Template indices and spawn-point faults already reported, so that each is told once.
    std::vector<int> reportedMissing;
    bool reportedFewPoints = false;
};
