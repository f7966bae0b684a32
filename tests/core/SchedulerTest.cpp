/*
 * Tests timed callbacks on nodes by advancing a 60 Hz clock and counting calls. Time for a
 * callback passes only while its node is on stage, so most tests first add the node to the running
 * scene. Further tests change the schedule or free the node from inside a callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CoreFixture.h"
#include "core/Node.h"
#include "core/Scheduler.h"

using namespace engine;

using SchedulerTest = CoreTest;

TEST_F(SchedulerTest, RepeatingCallsKeepTheirLeftoverTime) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        int expectedCalls;
    };
    // 0.1 s is 6 frames, so 600 frames give 100 calls. Were the leftover dropped and each call one
    // frame late, only 85 would fit. The delayed case runs for 140 frames, about 2.33 s, so the
    // call due at 2.5 s is not reached.
    const Case cases[] = {
        {"0.1 s over 10 s", 0.1f, kRepeatForever, 0, 600, 100},
        {"0.25 s over 10 s", 0.25f, kRepeatForever, 0, 600, 40},
        {"repeat 2 means three calls", 0.1f, 2, 0, 600, 3},
        {"delay then interval", 1.0f, kRepeatForever, 0.5f, 140, 2}, // 0.5 s, 1.5 s
        {"every frame", 0, kRepeatForever, 0, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's scene and timer, whose callback refers to a counter that no
        // longer exists.
        Director::getInstance()->reset();
        Node* node = Node::create();
        stage()->addChild(node);
        int calls = 0;
        node->schedule([&](float) { ++calls; }, c.interval, c.repeat, c.delay, "tick");
        clock.advanceFrames(c.frames);
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

TEST_F(SchedulerTest, OnceFiresAfterItsDelayAndIsGone) {
    Node* node = Node::create();
    stage()->addChild(node);
    std::vector<long> firedAt;
    node->scheduleOnce([&](float) { firedAt.push_back(clock.frames()); }, 1.5f, "start");
    EXPECT_TRUE(node->isScheduled("start"));
    clock.advanceFrames(89);
    EXPECT_TRUE(firedAt.empty());
    clock.advanceFrames(200);
    // The clock counts a frame once it is over, so it still reads 89 during the 90th.
    EXPECT_EQ(firedAt, std::vector<long>{89}); // during the 90th frame (1.5 s)
    EXPECT_FALSE(node->isScheduled("start"));
}

TEST_F(SchedulerTest, CallsWaitWhileTheNodeIsOffStage) {
    // Frames drain the pool, so a node without a parent needs this reference to survive.
    RefPtr<Node> node = Node::create();
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.5f, "later");
    clock.advanceFrames(60); // not on stage yet
    EXPECT_EQ(calls, 0);
    stage()->addChild(node);
    clock.advanceFrames(29);
    EXPECT_EQ(calls, 0);
    node->removeFromParent(false); // paused, kept
    clock.advanceFrames(60);
    EXPECT_EQ(calls, 0);
    stage()->addChild(node);
    // 29 frames before the removal and 1 after it make 30, or 0.5 s. The 120 frames off stage do
    // not count.
    clock.advanceFrames(1);
    EXPECT_EQ(calls, 1);
    node->removeFromParent(true);
}

TEST_F(SchedulerTest, CleanupStopsScheduledCalls) {
    Node* node = Node::create();
    stage()->addChild(node);
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.1f, "tick");
    node->removeFromParent(true);
    clock.advanceFrames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(SchedulerTest, TimeScaleStretchesTime) {
    Node* node = Node::create();
    stage()->addChild(node);
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.1f, "tick");
    Director::getInstance()->getScheduler()->setTimeScale(0.5f);
    clock.advanceFrames(120); // 2 s of wall frames, 1 s of game time
    EXPECT_EQ(calls, 10);
    EXPECT_NEAR(Director::getInstance()->getTotalTime(), 1.0, 1e-4);
}

TEST_F(SchedulerTest, CallbacksMayScheduleAndUnscheduleThemselvesAndOthers) {
    Node* node = Node::create();
    stage()->addChild(node);
    std::vector<std::string> journal;
    node->schedule(
        [&](float) {
            journal.push_back("self");
            node->unschedule("self");
            // The victim is due later in this same frame and must be skipped, although the pass
            // has already begun.
            node->unschedule("victim");
            node->scheduleOnce([&](float) { journal.push_back("added"); }, 0, "added");
        },
        0, "self");
    node->schedule([&](float) { journal.push_back("victim"); }, 0, "victim");
    clock.advanceFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "added"}));
}

TEST_F(SchedulerTest, ACallbackMayFreeItsOwnNode) {
    const int before = Ref::liveObjectCount();
    Node* node = Node::create();
    stage()->addChild(node);
    int calls = 0;
    node->schedule(
        [&](float) {
            ++calls;
            // The scene is the last owner by now, so this frees the node while its own callback is
            // running. The scheduler must keep the callback alive until it returns.
            node->removeFromParent();
        },
        0.1f, "tick");
    clock.advanceFrames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Ref::liveObjectCount(), before + 1); // only the scene is left
}

TEST_F(SchedulerTest, UpdateRunsEveryFrameWhileOnStage) {
    struct Counter : Node {
        void update(float dt) override { total += dt; }
        float total = 0;
    };
    auto* counter = autoreleased(new Counter());
    // Requested before the node is on stage, so the updates have to wait until it enters.
    counter->scheduleUpdate();
    stage()->addChild(counter);
    clock.advanceFrames(60);
    // 60 frames of 1/60 s add up to one second, and the total must stay there once updates are
    // unscheduled.
    EXPECT_NEAR(counter->total, 1.0f, 1e-4f);
    counter->unscheduleUpdate();
    clock.advanceFrames(60);
    EXPECT_NEAR(counter->total, 1.0f, 1e-4f);
}
