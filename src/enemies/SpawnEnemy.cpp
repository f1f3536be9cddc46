/*
 * Decides on each timer tick what enters the bonus game, from the kill score and Harvok's drink
 * points. StartSpawn sets Spawn repeating; a tick goes to the bad ending, a running boss fight, a
 * boss that is due or a wave, in that order. Waves write a preset into the Enemy01 template, draw
 * spawn points and place copies of the templates there. The pace changes through SpawnSpeedUp as
 * ranges of drink points are reached, and from 666 points on through Update.
 */
#include "enemies/SpawnEnemy.h"

#include <algorithm>
#include <array>
#include <string>

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "enemies/Boss01.h"
#include "enemies/Enemy01.h"
#include "enemies/Enemy02.h"
#include "enemies/Robo01.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Singleton.h"

namespace {
// Names for Template's message, in the order of the Enemies indexes. A larger enemyCount without a
// new name would leave a null here, from which no std::string may be built.
constexpr std::array<const char*, SpawnEnemy::enemyCount> enemyNames{"Enemy01", "Boss01", "Enemy02",  "Boss02",
                                                                     "Robo01",  "Boss03", "BossDeath"};

int DrinkPoints() {
    HarvokCtrl* h = HarvokCtrl::instance.Get();
    return h ? h->drinkPoints : 0;
}

int KillScore() {
    BonusGameManager* gm = BonusGameManager::instance.Get();
    return gm ? gm->killScore : 0;
}

}  // namespace

void SpawnEnemy::Awake() {
    RegisterSingleton(instance, this, DuplicatePolicy::RemoveBehaviour);
    // The children's order gives the point numbers that usedPoints and PlaceAtPoint work with.
    for (GameObject* point : Object().Children()) spawnPoints.emplace_back(point);
}

// Takes over the pace once Wave has set automateLevel. A frame in which the drink points reach a
// new high counts once, however many points came. From 100, a hundred such frames bring
// nextLevelCounter to 0 and the next one sets the new repeat.
void SpawnEnemy::Update() {
    if (!automateLevel) return;
    int d = DrinkPoints();
    if (d <= drinkTracker) return;
    drinkTracker = d;
    if (nextLevelCounter != 0) {
        nextLevelCounter -= 1;
        return;
    }
    // Single-precision steps: seventeen of them leave 0.0999997, just under the floor.
    if (autoRepeat > 0.1f) autoRepeat -= 0.1f;
    AutoSpeedUp(2, autoRepeat);
    nextLevelCounter = 100;
}

void SpawnEnemy::StartSpawn(float startT, float repeatT) { InvokeRepeating("Spawn", startT, repeatT); }

void SpawnEnemy::StopSpawn() { CancelInvoke(); }

// ---- The tick ----

void SpawnEnemy::Spawn() {
    if (badEnding) {
        DeathSpawn();
        return;
    }
    if (bossMode) return;
    if (BossEntry(KillScore())) return;
    Wave(DrinkPoints());
}

// True when a boss came in and the tick ends with it. A boss that could not be placed (its
// template is missing) starts no fight: the waves go on as if none were due.
bool SpawnEnemy::BossEntry(int kills) {
    auto enter = [this](bool placed) {
        if (placed) bossMode = true;
        return placed;
    };
    // bossLevel lets one boss at a time be due: with 160 kills at level 1 the first boss still
    // comes first. Ending a fight has to raise bossLevel as well as clear bossMode, or the same
    // boss comes in again on the next tick.
    if (kills >= 50 && bossLevel == 1) return enter(SpawnBoss01(0));
    if (kills >= 150 && bossLevel == 2) return enter(SpawnBoss01(1));
    if (kills >= 250 && bossLevel == 3) return enter(SpawnBoss02());
    if (kills >= 350 && bossLevel == 4) return enter(SpawnBoss01(2));
    // The last boss comes with the ordinary wave of the same tick.
    if (kills >= 500 && bossLevel == 5) enter(SpawnBoss03());
    return false;
}

// The single values between the ranges spawn nothing and try no speed-up.
void SpawnEnemy::Wave(int d) {
    // The values left out are 40, 100, 200, 449, 499, 549 and 665.
    if (d <= 39) {
        Level0();
    } else if (d >= 41 && d <= 99) {
        Level1();
    } else if (d >= 101 && d <= 199) {
        SpawnSpeedUp(0, 2.5f, 2.5f);
        Level2();
    } else if (d >= 201 && d <= 235) {
        Level3();
    } else if (d >= 236 && d <= 274) {
        Level4();
    } else if (d >= 275 && d <= 299) {
        Level5();
    } else if (d >= 300 && d <= 349) {
        SpawnSpeedUp(1, 2, 2);
        Level5();
    } else if (d >= 350 && d <= 448) {
        SpawnSpeedUp(2, 2, 2.5f);
        Level6();
    } else if (d >= 450 && d <= 498) {
        SpawnSpeedUp(3, 2, 2);
        Level7();
    } else if (d >= 500 && d <= 548) {
        SpawnSpeedUp(4, 2, 1.9f);
        Level8();
    } else if (d >= 550 && d <= 664) {
        SpawnSpeedUp(5, 2, 1.8f);
        Level8();
    } else if (d >= 666) {
        automateLevel = true;
        Level8();
    }
}

// Each step is taken once, and only right after the one before it.
void SpawnEnemy::SpawnSpeedUp(int sMode, float startT, float repeatT) {
    // At 300 points a spawnSpeedMode of 1 matches, becomes 2 and the timer restarts; later ticks
    // up to 349 find 2 and change nothing. The old repeat is cancelled first, or both would tick.
    // The current tick still brings its wave, as Wave calls the level afterwards.
    if (sMode != spawnSpeedMode) return;
    spawnSpeedMode = sMode + 1;
    spawnRepeat = repeatT;
    CancelInvoke();
    StartSpawn(startT, repeatT);
}

// Restarts the timer on each call, so the next tick is startT seconds away even when repeatT is
// unchanged.
void SpawnEnemy::AutoSpeedUp(float startT, float repeatT) {
    spawnRepeat = repeatT;
    CancelInvoke();
    StartSpawn(startT, repeatT);
}

// ---- Presets of the Enemy01 template: later copies take what it holds ----

void SpawnEnemy::E1Loader(int type) {
    if (type == 0) LoadTypeA();
    if (type == 1) LoadTypeB();
    if (type == 2) LoadTypeC();
}

void SpawnEnemy::LoadTypeA() {
    Enemy01* e = Enemy01Template();
    if (!e) return;
    e->_fall = true;
    e->_zigZag = false;
    e->_target = false;
    e->speed = setSpeed;
}

void SpawnEnemy::LoadTypeB() {
    // Sets the shared speed, so types A and C loaded after this also get 2.
    setSpeed = 2;
    setZigZag = 2;
    Enemy01* e = Enemy01Template();
    if (!e) return;
    e->_fall = true;
    e->_zigZag = true;
    e->_target = false;
    e->speed = setSpeed;
    e->zigZagSpeed = setZigZag;
}

void SpawnEnemy::LoadTypeC() {
    Enemy01* e = Enemy01Template();
    if (!e) return;
    e->_fall = false;
    e->_zigZag = false;
    e->_target = true;
    e->speed = setSpeed;
}

// ---- The waves ----

void SpawnEnemy::Level0() {
    // Forgetting the used points opens all of them to this tick. The preset has to be loaded
    // before the copy is made.
    usedPoints.clear();
    LoadTypeA();
    PlaceAtPoint(enemy01, RandomSpawnPoint());
}

void SpawnEnemy::Level1() {
    usedPoints.clear();
    E1Loader(Random::Range(0, 2));
    PlaceAtPoint(enemy01, RandomSpawnPoint());
}

void SpawnEnemy::Level2() {
    usedPoints.clear();
    E1Loader(Random::Range(0, 3));
    PlaceAtPoint(enemy01, RandomSpawnPoint());
}

void SpawnEnemy::Level3() {
    usedPoints.clear();
    // One or two enemies, as the upper end of an integer range is left out.
    int count = Random::Range(0, 2) + 1;
    for (int i = 0; i < count; ++i) {
        E1Loader(Random::Range(0, 3));
        PlaceAtPoint(enemy01, RandomSpawnPoint());
    }
}

void SpawnEnemy::Level4() {
    usedPoints.clear();
    int count = Random::Range(0, 2) + 1;
    for (int i = 0; i < count; ++i) {
        E1Loader(Random::Range(0, 3));
        int point = RandomSpawnPoint();
        // One in three comes through SpawnDelay, after 0 or 1 second. Its point is drawn now, but
        // the copy is made later and takes whatever preset the template holds by then.
        if (Random::Range(0, 3) == 2)
            StartSequence(SpawnDelay(point, static_cast<float>(Random::Range(0, 2))));
        else
            PlaceAtPoint(enemy01, point);
    }
}

void SpawnEnemy::Level5() {
    usedPoints.clear();
    int count = Random::Range(0, 2) + 1;
    for (int i = 0; i < count; ++i) MixedEnemy(6, false);
}

// Keeps the points of earlier ticks in usedPoints: its picks steer away from them too.
void SpawnEnemy::Level6() {
    int count = Random::Range(0, 3) + 1;
    for (int i = 0; i < count; ++i) {
        int u = Random::Range(0, 2);
        int point = RandomSpawnPoint();
        Vec2 at;
        if (!PointPosition(point, at)) continue;
        // A diver keeps the height it enters at as its patrol height, so only x comes from the
        // point.
        if (u == 1) at.y = Random::Range(0, 2) == 0 ? 2.8f : 2.5f;
        // The type goes on the copy, not the template, and has to be there before Enemy02::Start
        // reads it.
        if (GameObject* copy = Place(enemy02, at))
            if (auto* e = copy->GetComponent<Enemy02>()) e->unitType = u;
    }
}

void SpawnEnemy::Level7() {
    usedPoints.clear();
    int count = Random::Range(0, 3) + 1;
    for (int i = 0; i < count; ++i) MixedEnemy(9, true);
}

void SpawnEnemy::Level8() {
    Level7();
    RoboSpawn();
}

// With kinds at 6 half the draws are an Enemy02, with 9 two thirds. Only one draw in three is
// placed at once, so an Enemy02 enters in 1 of 6 or 2 of 9 calls.
void SpawnEnemy::MixedEnemy(int kinds, bool drawUnitType) {
    int k = Random::Range(0, kinds);
    if (k < 3) E1Loader(k);
    int point = RandomSpawnPoint();
    if (Random::Range(0, 3) != 0) {
        // A delayed spawn is always an Enemy01, whatever kind was drawn.
        StartSequence(SpawnDelay(point, Random::Range(0.3f, 1.0f)));
        return;
    }
    if (k < 3) {
        PlaceAtPoint(enemy01, point);
        return;
    }
    Vec2 at;
    if (!PointPosition(point, at)) return;
    // Here the copy keeps the template's unitType and the point's own height.
    if (!drawUnitType) {
        Place(enemy02, at);
        return;
    }
    int u = Random::Range(0, 2);
    if (u == 1) at.y = 2.8f;
    if (GameObject* copy = Place(enemy02, at))
        if (auto* e = copy->GetComponent<Enemy02>()) e->unitType = u;
}

// Does not look at bossMode after the wait, so an enemy already on its way still enters after a
// boss has come.
Sequence SpawnEnemy::SpawnDelay(int spoint, float _time) {
    co_await Wait(_time);
    PlaceAtPoint(enemy01, spoint);
}

void SpawnEnemy::RoboSpawn() {
    // A robot comes in one call of four, half of them from the right. Side and direction have to
    // change together, or a robot on the right would walk straight out.
    if (Random::Range(0, 4) != 0) return;
    GameObject* copy = Place(robo01, {-roboX, 0});
    if (Random::Range(0, 2) != 1 || !copy) return;
    copy->SetPosition({roboX, 0});
    if (auto* robo = copy->GetComponent<Robo01>()) robo->left = true;
}

void SpawnEnemy::DeathSpawn() { Place(bossDeath, {0, 3.2f}); }

bool SpawnEnemy::SpawnBoss01(int type) {
    if (!Template(boss01)) return false;
    float x = Random::Range(0, 2) == 1 ? -2.75f : 2.75f;
    GameObject* copy = Place(boss01, {x, 2.46f});
    if (auto* boss = copy ? copy->GetComponent<Boss01>() : nullptr) boss->difficultyLvl = type;
    // A missing copy tells BossEntry to start no fight.
    return copy != nullptr;
}

bool SpawnEnemy::SpawnBoss02() { return Place(boss02, {0, 2.8f}) != nullptr; }

bool SpawnEnemy::SpawnBoss03() { return Place(boss03, {0, 2.55f}) != nullptr; }

// ---- Spawn points and templates ----

int SpawnEnemy::RandomSpawnPoint() {
    const int n = static_cast<int>(spawnPoints.size());
    if (n == 0) {
        if (!reportedFewPoints) Log::Warning("The enemy spawner has no spawn points: no enemy can enter");
        reportedFewPoints = true;
        return -1;
    }
    int r = Random::Range(0, n);
    // A used point is shifted by 1 or 2, upwards if that stays below n, else downwards. With 5
    // points, 3 used and a shift of 2, 5 is out of range and the pick becomes 1. The shifted pick
    // is compared with the later entries but not the earlier ones, so a repeat stays possible.
    for (int used : usedPoints) {
        if (used != r) continue;
        int s = Random::Range(1, 3);
        r = r + s < n ? r + s : r - s;
        // With fewer than four points a shift back can pass the first one.
        if (r < 0) {
            if (!reportedFewPoints)
                Log::Warning("The enemy spawner has only " + std::to_string(n) +
                             " spawn points; four or more keep the waves apart");
            reportedFewPoints = true;
            // With 3 points, 1 used and a shift of 2, the pick would be -1.
            r = 0;
        }
    }
    usedPoints.push_back(r);
    return r;
}

bool SpawnEnemy::PointPosition(int point, Vec2& out) {
    GameObject* p = point >= 0 && point < static_cast<int>(spawnPoints.size()) ? spawnPoints[point].Get() : nullptr;
    if (!p) return false;
    out = p->Position();
    return true;
}

// Placements and presets both fetch their template here, so a missing one is logged once for its
// index and then passed over quietly.
GameObject* SpawnEnemy::Template(int index) {
    GameObject* t = index < static_cast<int>(Enemies.size()) ? Enemies[index].Get() : nullptr;
    if (t) return t;
    if (std::find(reportedMissing.begin(), reportedMissing.end(), index) == reportedMissing.end()) {
        reportedMissing.push_back(index);
        Log::Message("No " + std::string(enemyNames[index]) + " template at index " + std::to_string(index) +
                     " of the enemy spawner: none is spawned");
    }
    return nullptr;
}

Enemy01* SpawnEnemy::Enemy01Template() {
    GameObject* t = Template(enemy01);
    return t ? t->GetComponent<Enemy01>() : nullptr;
}

GameObject* SpawnEnemy::Place(int index, Vec2 at) {
    GameObject* t = Template(index);
    return t ? GetEngine().Instantiate(t, at) : nullptr;
}

GameObject* SpawnEnemy::PlaceAtPoint(int index, int point) {
    Vec2 at;
    return PointPosition(point, at) ? Place(index, at) : nullptr;
}

// spawnSpeedMode reaches 6 after the last step, the top of its range. The name Spawn also stands
// as a string in StartSpawn, so a rename has to change both.
void SpawnEnemy::Describe(Registry<SpawnEnemy>& r) {
    r.Field("spawnPoints", &SpawnEnemy::spawnPoints)
        .Field("Enemies", &SpawnEnemy::Enemies)
        .Field("setSpeed", &SpawnEnemy::setSpeed, {0, 100})
        .Field("setZigZag", &SpawnEnemy::setZigZag, {0, 100})
        .Field("bossMode", &SpawnEnemy::bossMode)
        .Field("bossLevel", &SpawnEnemy::bossLevel, {1, 6})
        .Field("spawnRepeat", &SpawnEnemy::spawnRepeat, {0, 60})
        .Field("spawnSpeedMode", &SpawnEnemy::spawnSpeedMode, {0, 6})
        .Field("usedPoints", &SpawnEnemy::usedPoints, {0, 1000})
        .Field("automateLevel", &SpawnEnemy::automateLevel)
        .Field("nextLevelCounter", &SpawnEnemy::nextLevelCounter, {0, 1000})
        .Field("drinkTracker", &SpawnEnemy::drinkTracker, {0, 1000000})
        .Field("autoRepeat", &SpawnEnemy::autoRepeat, {0.05, 60})
        .Field("badEnding", &SpawnEnemy::badEnding)
        .Field("reportedMissing", &SpawnEnemy::reportedMissing, {0, 6})
        .Field("reportedFewPoints", &SpawnEnemy::reportedFewPoints)
        .Method("Spawn", &SpawnEnemy::Spawn)
        .Method("StopSpawn", &SpawnEnemy::StopSpawn)
        .Method("E1Loader", &SpawnEnemy::E1Loader)
        .Method("LoadTypeA", &SpawnEnemy::LoadTypeA)
        .Method("LoadTypeB", &SpawnEnemy::LoadTypeB)
        .Method("LoadTypeC", &SpawnEnemy::LoadTypeC)
        .Method("Level0", &SpawnEnemy::Level0)
        .Method("Level1", &SpawnEnemy::Level1)
        .Method("Level2", &SpawnEnemy::Level2)
        .Method("Level3", &SpawnEnemy::Level3)
        .Method("Level4", &SpawnEnemy::Level4)
        .Method("Level5", &SpawnEnemy::Level5)
        .Method("Level6", &SpawnEnemy::Level6)
        .Method("Level7", &SpawnEnemy::Level7)
        .Method("Level8", &SpawnEnemy::Level8)
        .Method("RoboSpawn", &SpawnEnemy::RoboSpawn)
        .Method("DeathSpawn", &SpawnEnemy::DeathSpawn);
}
HARVOK_REGISTER(SpawnEnemy);
