#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

// Drops the projectile rain from eleven columns: the classic cluster, single projectiles, or from
// level 10 on walls with a three-column gap.
class ProjSpawner : public Behaviour {
public:
    static inline Handle<ProjSpawner> instance;

    bool Classic = true;
    float spawnStart = 0;
    float spawnRepeatSeconds = 2;
    std::vector<float> spawnX;
    TemplateRef projectile;
    bool spawnmode2 = false;

    static constexpr float boundarieL = -1.5f;
    static constexpr float boundarieR = 3.5f;
    static constexpr float spawnY = 3.3f;

    void Awake() override;
    void Start() override;

    void SpawnStart();
    void SpawnStop();
    void Spawn();
    void AfterLevelTen();

    // The columns of one spawn: a cluster from the draws c, g and n, or a wall around gap centre a.
    static std::vector<int> ClusterColumns(int c, int g, int n, int count);
    static std::vector<int> WallColumns(int a, int count);

    static void Describe(Registry<ProjSpawner>& r);

private:
    void SpawnAt(int column);
    Vec2 pSpawnPos;
};
