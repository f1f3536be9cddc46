/*
 * Checks that a shake moves the camera for the time asked and then puts it back. The fixture
 * places the camera away from the origin, lets one frame pass and seeds the random numbers, so
 * that each test starts alike.
 */
#include <set>

#include "platform/core/Random.h"
#include "services/Shaker.h"
#include "support/EngineFixture.h"

namespace {
class ShakerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        camera = engine->CreateObject("Camera");
        camera->localPosition = {2, 3};
        shaker = camera->AddComponent<Shaker>();
        Step();
        Random::Seed(7);
    }
    GameObject* camera = nullptr;
    Shaker* shaker = nullptr;
};
}  // namespace

TEST_F(ShakerTest, AShakeJumpsByATenthOfTheForceDownAndLeftThenReturns) {
    std::set<float> xs, ys;
    shaker->Shake(1, 2);
    for (int frame = 0; frame < 55; ++frame) {
        // Read before the step, so the first sample shows that Shake itself already moves the
        // camera; (2, 3) must not turn up.
        xs.insert(camera->localPosition.x);
        ys.insert(camera->localPosition.y);
        Step();
    }
    EXPECT_EQ(xs, (std::set<float>{-0.2f, 0.0f})) << "each offset is 0 or minus a tenth, replacing the position";
    EXPECT_EQ(ys, (std::set<float>{-0.2f, 0.0f}));
    Step(10);  // one second of game time has passed
    EXPECT_EQ(camera->localPosition, (Vec2{2, 3}));
}

TEST_F(ShakerTest, AShakeOfNoTimeLeavesTheCameraWhereItIs) {
    for (float time : {0.0f, -1.0f}) {
        for (int i = 0; i < 8; ++i) {
            shaker->Shake(time, 10);
            // Checked before and after a step, since neither the call nor the next frame may move
            // the camera.
            EXPECT_EQ(camera->localPosition, (Vec2{2, 3})) << time;
            Step();
            EXPECT_EQ(camera->localPosition, (Vec2{2, 3})) << time;
        }
    }
}
