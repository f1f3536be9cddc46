#include "support/BonusFixture.h"

TEST_F(BonusFixture, TheSpawnPointsAreTheSpawnersChildrenInOrder) {
    LoadBonus();
    const auto& points = Spawner()->spawnPoints;
    ASSERT_EQ(points.size(), 6u);
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points[i]->name, "Point" + std::to_string(i));
    EXPECT_EQ(Spawner()->Enemies.size(), 1u);
    EXPECT_EQ(Spawner()->bossLevel, 1);
    EXPECT_FLOAT_EQ(Spawner()->autoRepeat, 1.8f);
}

TEST_F(BonusFixture, StartSpawnSchedulesTheTicksAndStopSpawnCancelsEveryInvocation) {
    LoadBonus();
    Spawner()->StartSpawn(2, 3);
    EXPECT_TRUE(Spawner()->IsInvoking("Spawn"));
    StepSeconds(7);
    EXPECT_TRUE(Spawner()->IsInvoking("Spawn")) << "it repeats";
    Spawner()->Invoke("StopSpawn", 10);
    Spawner()->StopSpawn();
    EXPECT_FALSE(Spawner()->IsInvoking("Spawn"));
    EXPECT_FALSE(Spawner()->IsInvoking("StopSpawn"));
    EXPECT_EQ(Warnings(), 0) << LogText();
}
