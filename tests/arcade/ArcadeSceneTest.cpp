/*
 * Loads scene 2, runs three frames and expects no logged warnings.
 */
#include "support/GameFixture.h"

TEST_F(GameFixture, ArcadeSceneLoadsCleanly) {
    Load(2);
    Step(3);
    EXPECT_EQ(Warnings(), 0) << LogText();
}
