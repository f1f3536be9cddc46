/*
 * Checks calls made by method name after a delay, once or repeatedly, and the ways to cancel them.
 * Ticker notes the frame number of every call, so a test compares exact frames instead of rough
 * times. Frames last 1/60 s and count from 0, so a delay of 0.5 s falls on frame 30.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {
class Ticker : public Behaviour {
public:
    std::vector<uint64_t> spawnFrames;
    std::vector<uint64_t> otherFrames;
    void Spawn() { spawnFrames.push_back(Time::FrameCount()); }
    void Other() { otherFrames.push_back(Time::FrameCount()); }
    // Meant to be invoked itself, so that the cancelling happens while the engine is working
    // through due invocations.
    void CancelSelf() { CancelInvoke("Spawn"); }
    static void Describe(Registry<Ticker>& r) {
        r.Method("Spawn", &Ticker::Spawn).Method("Other", &Ticker::Other).Method("CancelSelf", &Ticker::CancelSelf);
    }
};
HARVOK_REGISTER(Ticker);

class InvokeTest : public EngineFixture {
protected:
    Ticker* t = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        t = engine->CreateObject("ticker")->AddComponent<Ticker>();
    }
};
}  // namespace

TEST_F(InvokeTest, OnceAfterADelay) {
    t->Invoke("Spawn", 0.5f);
    EXPECT_TRUE(t->IsInvoking("Spawn"));
    Step(40);
    EXPECT_EQ(t->spawnFrames, (std::vector<uint64_t>{30}));
    EXPECT_FALSE(t->IsInvoking("Spawn"));
}

TEST_F(InvokeTest, RepeatingKeepsItsCadence) {
    t->InvokeRepeating("Spawn", 0.25f, 0.5f);
    Step(100);  // up to 1.65 s
    // The first call comes at 0.25 s, frame 15, and then one every 30 frames. The next would be
    // frame 105, past the last frame run, 99.
    EXPECT_EQ(t->spawnFrames, (std::vector<uint64_t>{15, 45, 75}));
}

TEST_F(InvokeTest, CancelByNameOrAll) {
    t->InvokeRepeating("Spawn", 0.1f, 0.1f);
    t->InvokeRepeating("Other", 0.1f, 0.1f);
    Step(13);  // Spawn and Other on frames 6 and 12
    t->CancelInvoke("Spawn");
    // Runs up to frame 24. Other is called on frames 18 and 24, which makes four, while Spawn
    // stays at two.
    Step(12);
    EXPECT_EQ(t->spawnFrames.size(), 2u);
    EXPECT_EQ(t->otherFrames.size(), 4u);
    t->CancelInvoke();
    Step(12);
    EXPECT_EQ(t->otherFrames.size(), 4u);
}

TEST_F(InvokeTest, AnInvokedMethodMayCancelInvocations) {
    t->InvokeRepeating("Spawn", 0.1f, 0.1f);
    t->Invoke("CancelSelf", 0.25f);
    Step(60);
    // The cancelling falls on frame 15, between the second call on 12 and the third, which would
    // have come on 18.
    EXPECT_EQ(t->spawnFrames, (std::vector<uint64_t>{6, 12}));
}

TEST_F(InvokeTest, InvocationsDieWithTheirBehaviour) {
    t->InvokeRepeating("Spawn", 0.1f, 0.1f);
    engine->Destroy(&t->Object());
    Step();
    // A newcomer may take the freed memory and slot; it must not inherit the invocation.
    auto* next = engine->CreateObject("next")->AddComponent<Ticker>();
    // Half a second is enough for several calls, had the old repetition survived.
    Step(30);
    EXPECT_TRUE(next->spawnFrames.empty());
}

TEST_F(InvokeTest, UnknownMethodIsLoggedNotCalled) {
    t->Invoke("NoSuchMethod", 0);
    Step(2);
    EXPECT_TRUE(Logged("has no method 'NoSuchMethod'"));
}
