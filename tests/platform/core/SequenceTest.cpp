/*
 * Tests coroutine sequences run by a behaviour: on which frame a wait ends, and when a stopped
 * sequence is destroyed. Waiter supplies the sequences and writes down the frame number whenever
 * one resumes, while FrameGuard counts how many coroutine frames are alive. A test makes a Waiter,
 * starts sequences on it, advances the engine with Step and then checks both records. Frames are
 * numbered from 0, so Step(5) on a new engine runs frames 0 to 4.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {
// Counts live coroutine frames: one lives inside every running Waiter sequence.
int liveFrames = 0;
// As a local in a coroutine, it is destroyed when the body finishes or when the suspended
// coroutine is destroyed, so the count also shows leaked frames.
struct FrameGuard {
    FrameGuard() { ++liveFrames; }
    ~FrameGuard() { --liveFrames; }
};

class Waiter : public Behaviour {
public:
    std::vector<uint64_t> resumedOn;
    bool gate = false;

    Sequence WaitFor(float seconds) {
        FrameGuard guard;
        co_await Wait(seconds);
        resumedOn.push_back(Time::FrameCount());
    }
    Sequence WaitForever() {
        FrameGuard guard;
        co_await Until([] { return false; });
    }
    Sequence Gated() {
        co_await Until([this] { return gate; });
        resumedOn.push_back(Time::FrameCount());
        co_await While([this] { return gate; });
        resumedOn.push_back(Time::FrameCount());
    }
    Sequence StopsItself() {
        FrameGuard guard;
        co_await NextFrame();
        StopAllSequences();
        // Still runs: stopping does not cut the body short, it only keeps it from resuming after
        // the next co_await.
        resumedOn.push_back(Time::FrameCount());
        co_await NextFrame();
        resumedOn.push_back(999);  // never reached
    }
};

class SequenceTest : public EngineFixture {
protected:
    Waiter* MakeWaiter() {
        // The count is global to the tests here. Call this only when no sequence is alive, or
        // later destructors take it below zero.
        liveFrames = 0;
        return engine->CreateObject("waiter")->AddComponent<Waiter>();
    }
};

struct WaitCase {
    double fps;
    float seconds;
    uint64_t startFrame;  // frames run before the sequence starts
    uint64_t expectedFrame;
};
}  // namespace

// SequenceTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WaitLandsTest : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitLandsTest, ResumesOnTheExactFrame) {
    const WaitCase& c = GetParam();
    Waiter* w = MakeWaiter();
    Step(static_cast<int>(c.startFrame), 1.0 / c.fps);
    w->StartSequence(w->WaitFor(c.seconds));
    // Runs two frames past the expected one, so a late or repeated resume shows up too.
    Step(static_cast<int>(c.expectedFrame - c.startFrame + 3), 1.0 / c.fps);
    ASSERT_EQ(w->resumedOn.size(), 1u);
    EXPECT_EQ(w->resumedOn[0], c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, WaitLandsTest,
    ::testing::Values(WaitCase{60, 0.5f, 0, 30},                                // started on frame 0 (time 0)
                      WaitCase{60, 0.5f, 7, 36},                                // started after frame 6: 30 frames on
                      WaitCase{144, 0.5f, 0, 72}, WaitCase{60, 2.02f, 0, 122},  // 121.2 frames: the next whole one
                      WaitCase{60, 0.0f, 3, 3},  // started after frame 2; zero continues on the next
                      WaitCase{30, 1.0f, 0, 30}));

TEST_F(SequenceTest, UntilAndWhileTestTheirConditionEachFrame) {
    Waiter* w = MakeWaiter();
    w->StartSequence(w->Gated());
    Step(5);
    EXPECT_TRUE(w->resumedOn.empty());
    w->gate = true;
    // Until passes and 5 is recorded. The gate is still open, so While waits until frame 6 finds
    // it shut.
    Step(1);  // frame 5
    w->gate = false;
    Step(1);  // frame 6
    EXPECT_EQ(w->resumedOn, (std::vector<uint64_t>{5, 6}));
}

TEST_F(SequenceTest, StoppingOneLeavesTheOthersRunning) {
    Waiter* w = MakeWaiter();
    SequenceId first = w->StartSequence(w->WaitFor(0.1f));
    w->StartSequence(w->WaitFor(0.1f));
    // Holds before any Step: a sequence runs up to its first co_await as it is started.
    EXPECT_EQ(liveFrames, 2);
    w->StopSequence(first);
    Step(10);
    EXPECT_EQ(w->resumedOn.size(), 1u);
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(SequenceTest, SequencesDieWithTheirBehaviourOrObject) {
    Waiter* w = MakeWaiter();
    w->StartSequence(w->WaitForever());
    w->StartSequence(w->WaitForever());
    Step(2);
    EXPECT_EQ(liveFrames, 2);
    // The cast picks the removal of the behaviour alone; its object stays. The check comes after a
    // Step, when the removal has been carried out.
    engine->Destroy(static_cast<Behaviour*>(w));
    Step();
    EXPECT_EQ(liveFrames, 0) << "removing the behaviour destroys its coroutine frames";

    Waiter* other = MakeWaiter();
    other->StartSequence(other->WaitForever());
    engine->Destroy(&other->Object());
    Step();
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(SequenceTest, DeactivatingTheObjectStopsItsSequences) {
    Waiter* w = MakeWaiter();
    w->StartSequence(w->WaitForever());
    w->Object().SetActive(false);
    Step();
    EXPECT_EQ(liveFrames, 0);
    // An inactive object cannot start one.
    EXPECT_FALSE(w->StartSequence(w->WaitForever()));
    EXPECT_TRUE(Logged("cannot start"));
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(SequenceTest, ASequenceCanStopItselfSafely) {
    Waiter* w = MakeWaiter();
    w->StartSequence(w->StopsItself());
    Step(4);
    EXPECT_EQ(w->resumedOn, (std::vector<uint64_t>{1}));
    EXPECT_EQ(liveFrames, 0);
}
