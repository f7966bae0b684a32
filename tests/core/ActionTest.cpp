/*
 * Checks the action system by running actions on nodes and reading position, scale, rotation,
 * opacity or visibility at chosen frames. Time moves only through the fixture's clock at 60 frames
 * a second, so 30 frames are half a second and expected values can be worked out by hand. The
 * table tests reset the director for each row and build a new node and action, which keeps rows
 * independent. Later tests cover pausing off stage, callbacks that stop or free what is running,
 * and the lifetime of objects held by actions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CoreFixture.h"
#include "core/Actions.h"
#include "core/Node.h"

using namespace engine;

namespace {

constexpr float kTolerance = 1e-3f;

class ActionTest : public CoreTest {
protected:
    // The stage keeps the node alive and lets its actions run; the returned pointer owns nothing.
    // After a director reset a new node has to be fetched, as the table loops do.
    Node* onStage() {
        Node* node = Node::create();
        stage()->addChild(node);
        return node;
    }
};

} // namespace

TEST_F(ActionTest, CompositeTimelines) {
    struct Case {
        const char* name;
        // A factory rather than a finished action, so each row builds its action after the reset,
        // right before running it.
        std::function<Action*()> make;
        int frames;
        Vec2 expected;
    };
    const Case cases[] = {
        // 7 frames = 0.1167 s: the second move already got the 0.0167 s the first left over.
        {"sequence hands on the rest of the frame",
         [] {
             return Sequence::create(
                 {MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.1f, {0, 10})});
         },
         7,
         {10, 10.0f / 6}},
        {"sequence ends on time",
         [] {
             // 12 frames are 0.2 s, exactly the length of both moves, so time lost at the switch
             // would leave the second one short of 10.
             return Sequence::create(
                 {MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.1f, {0, 10})});
         },
         12,
         {10, 10}},
        {"instant actions in a sequence run when reached",
         [] {
             // The zero delay and the callback take no time, so both run in the frame that ends
             // the first move. The last move then starts from (100, 100) and gets the left-over
             // 0.0167 s, one sixth of its 10 units.
             return Sequence::create({MoveBy::create(0.1f, {10, 0}), DelayTime::create(0),
                                      CallFuncN::create([](Node* n) { n->setPosition(100, 100); }),
                                      MoveBy::create(0.1f, {0, 10})});
         },
         7,
         {100, 100 + 10.0f / 6}},
        {"spawn lasts as long as its longest action",
         [] {
             // At 0.75 s the first move has been over since 0.5 s and stays at 30, while the
             // second is three quarters through its 60.
             return Spawn::create({MoveBy::create(0.5f, {30, 0}), MoveBy::create(1, {0, 60})});
         },
         45,
         {30, 45}},
        {"repeat runs back to back",
         [] {
             // 0.25 s make two full rounds, 20 units, and half of the third, 5 more.
             return Repeat::create(MoveBy::create(0.1f, {10, 0}), 3);
         },
         15,
         {25, 0}},
        {"repeat stops after its count",
         [] {
             // The three rounds end at 0.3 s; the rest of the full second must add nothing.
             return Repeat::create(MoveBy::create(0.1f, {10, 0}), 3);
         },
         60,
         {30, 0}},
        {"reverse of a sequence runs the reversed steps backwards",
         [] {
             // The reverse plays (0, -30) first and then (-30, 0). At 0.75 s the first is complete
             // and the second half done, which gives (-15, -30).
             return Sequence::create({MoveBy::create(0.5f, {30, 0}), MoveBy::create(0.5f, {0, 30})})
                 ->reverse();
         },
         45,
         {-15, -30}},
        {"repeat forever hands on the rest of the frame",
         [] {
             return RepeatForever::create(
                 Sequence::create({MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.1f, {-10, 0})}));
         },
         13,
         {10.0f / 6, 0}}, // 0.2167 s: 0.0167 s into the second round
        {"move to goes in a straight line",
         [] {
             return MoveTo::create(1, {60, 60});
         },
         30,
         {30, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Director::getInstance()->reset();
        Node* node = onStage();
        node->runAction(c.make());
        clock.advanceFrames(c.frames);
        EXPECT_NEAR(node->getPositionX(), c.expected.x, kTolerance);
        EXPECT_NEAR(node->getPositionY(), c.expected.y, kTolerance);
    }
}

TEST_F(ActionTest, ToActionsStartFromTheValueAtTheirStartNotAtCreation) {
    Node* node = onStage();
    ActionInterval* move = MoveTo::create(1, {100, 0});
    ActionInterval* scale = ScaleTo::create(1, 3);
    node->setPosition(50, 0);
    node->setScale(2);
    // The actions were made when the node was at 0 with scale 1, but start at 50 and 2. Halfway
    // that gives 75 and 2.5; starting from the values at creation would give 50 and 2.
    node->runAction(Spawn::create({move, scale}));
    clock.advanceFrames(30);
    EXPECT_NEAR(node->getPositionX(), 75, kTolerance);
    EXPECT_NEAR(node->getScale(), 2.5f, kTolerance);
    // One frame more than the 30 that remain, so rounding in the summed frame times cannot leave
    // the action just short of its end. Other tests here add a frame for the same reason.
    clock.advanceFrames(31);
    // Halfway, x has gone from 3 towards 1 and stands at 2, and y from 3 towards 4 at 3.5.
    node->runAction(ScaleTo::create(0.5f, 1, 4)); // per axis, from 3 onwards
    clock.advanceFrames(15);
    EXPECT_NEAR(node->getScaleX(), 2, kTolerance);
    EXPECT_NEAR(node->getScaleY(), 3.5f, kTolerance);
    clock.advanceFrames(16);
    EXPECT_NEAR(node->getScaleX(), 1, kTolerance);
    EXPECT_NEAR(node->getScaleY(), 4, kTolerance);
}

TEST_F(ActionTest, RotateToTakesTheShortWay) {
    struct Case {
        float from, to, halfway, end;
    };
    // The turn is at most 180 degrees, so the end value may differ from the target by a full
    // circle: 0 to 350 turns by -10 and ends at -10, and 350 to 10 turns by +20 and ends at 370. A
    // start of 750 is first brought down to 30, hence 15 halfway. From 90 to -90 both ways are
    // equally long, and the turn goes down through 0.
    const Case cases[] = {
        {0, 90, 45, 90}, {0, 350, -5, -10},       {350, 10, 360, 370},
        {750, 0, 15, 0}, {-170, 170, -180, -190}, {90, -90, 0, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        Director::getInstance()->reset();
        Node* node = onStage();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1, c.to));
        clock.advanceFrames(30);
        EXPECT_NEAR(node->getRotation(), c.halfway, 0.01f);
        clock.advanceFrames(31);
        EXPECT_NEAR(node->getRotation(), c.end, 0.01f);
    }
}

TEST_F(ActionTest, ByActionsReverse) {
    Node* node = onStage();
    node->setPosition(10, 10);
    node->setScale(2);
    node->setRotation(30);
    // The reverses are taken before anything has run, so they can depend only on the amounts given
    // here, not on the node's state.
    auto* move = MoveBy::create(0.5f, {20, -10});
    auto* scale = ScaleBy::create(0.5f, 3, 0.5f);
    auto* turn = RotateBy::create(0.5f, 45);
    node->runAction(
        Sequence::create({Spawn::create({move, scale, turn}),
                          Spawn::create({move->reverse(), scale->reverse(), turn->reverse()})}));
    // ScaleBy multiplies: 2 times 3 is 6 and 2 times 0.5 is 1. The second half has to divide again
    // to get back to 2 on both axes.
    clock.advanceFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30, kTolerance);
    EXPECT_NEAR(node->getScaleX(), 6, kTolerance);
    EXPECT_NEAR(node->getScaleY(), 1, kTolerance);
    EXPECT_NEAR(node->getRotation(), 75, kTolerance);
    clock.advanceFrames(31);
    EXPECT_NEAR(node->getPositionX(), 10, kTolerance);
    EXPECT_NEAR(node->getPositionY(), 10, kTolerance);
    EXPECT_NEAR(node->getScaleX(), 2, kTolerance);
    EXPECT_NEAR(node->getScaleY(), 2, kTolerance);
    EXPECT_NEAR(node->getRotation(), 30, kTolerance);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(MoveTo::create(1, {0, 0})->reverse(), nullptr); // no reverse: null, not a crash
}

// Endless presets built from plain actions as the game's scenes use them.
TEST_F(ActionTest, EndlessPresetTimelines) {
    // Frames count from the start of the action and must rise within a row, because the loop
    // advances by the difference to the previous sample.
    struct Sample {
        int frame;
        float value;
    };
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<float(Node*)> read;
        std::vector<Sample> samples;
    };
    // The turns of +5, -5, -5 and +5 add up to 0, so a round of 2 s, or 120 frames, ends where it
    // began. The same two objects fill four steps, so a step must start afresh whenever its turn
    // comes.
    auto rocking = [] {
        auto* swing = RotateBy::create(0.5f, 5);
        auto* back = swing->reverse();
        return RepeatForever::create(Sequence::create({swing, back, back, swing}));
    };
    const Case cases[] = {
        {"pulse holds at the second scale first",
         [] {
             // The node already has scale 1, so the first 0.4 s, 24 frames, change nothing. Frame
             // 36 is halfway down to 0.95, and frame 60 halfway up again in the second round.
             return RepeatForever::create(
                 Sequence::create({ScaleTo::create(0.4f, 1), ScaleTo::create(0.4f, 0.95f)}));
         },
         [](Node* n) { return n->getScale(); },
         {{12, 1}, {24, 1}, {36, 0.975f}, {48, 0.95f}, {60, 0.975f}, {96, 0.95f}}},
        {"to and fro takes half a second per leg",
         [] {
             // Frame 6015 is 100 rounds of 60 frames plus 15, so it must match frame 15; time lost
             // at each restart would add up and show here.
             return RepeatForever::create(
                 Sequence::create({MoveTo::create(0.5f, {400, 0}), MoveTo::create(0.5f, {0, 0})}));
         },
         [](Node* n) { return n->getPositionX(); },
         {{15, 200}, {30, 400}, {45, 200}, {60, 0}, {75, 200}, {6015, 200}}},
        {"rocking swings one way, back, the other way and back",
         rocking,
         [](Node* n) { return n->getRotation(); },
         {{15, 2.5f},
          {30, 5},
          {45, 2.5f},
          {60, 0},
          {75, -2.5f},
          {90, -5},
          {105, -2.5f},
          {120, 0},
          {135, 2.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Director::getInstance()->reset();
        Node* node = onStage();
        node->runAction(c.make());
        long done = 0;
        for (const Sample& s : c.samples) {
            clock.advanceFrames(static_cast<int>(s.frame - done));
            done = s.frame;
            // The 60 Hz clock sums float frame times; allow for that over 100 s.
            EXPECT_NEAR(c.read(node), s.value, 0.01f) << "at frame " << s.frame;
        }
    }
}

TEST_F(ActionTest, BlinkHidesTheFirstHalfOfEachSlotAndEndsHidden) {
    struct Case {
        float duration;
        int blinks;
        std::vector<std::pair<int, bool>> visibleAt; // frame, visible
    };
    // A slot is the duration divided by the blinks. One blink in 0.2 s has a slot of 12 frames,
    // hidden for 6 and then shown for 6. Three blinks in 1 s have slots of 20, so frame 36 is 16
    // into the second slot and visible, while frame 45 is 5 into the third and hidden. Samples
    // past the duration must find the node hidden.
    const Case cases[] = {
        {0.2f, 1, {{3, false}, {9, true}, {13, false}, {30, false}}},
        {1,
         3,
         {{6, false}, {15, true}, {24, false}, {36, true}, {45, false}, {54, true}, {66, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blinks);
        Director::getInstance()->reset();
        Node* node = onStage();
        node->runAction(Blink::create(c.duration, c.blinks));
        long done = 0;
        for (auto [frame, visible] : c.visibleAt) {
            clock.advanceFrames(static_cast<int>(frame - done));
            done = frame;
            EXPECT_EQ(node->isVisible(), visible) << "at frame " << frame;
        }
    }
}

// The closed-eyes loop: a 1.5 s pause and a 0.2 s single blink, forever. Each 1.7 s cycle
// (102 frames) shows the node from 1.6 s to 1.7 s; after 100 cycles that must still hold.
TEST_F(ActionTest, BlinkCycleDoesNotDriftOver100Cycles) {
    Node* eyes = onStage();
    eyes->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(1.5f, {0, 0}), Blink::create(0.2f, 1)})));
    clock.advanceFrames(30);
    EXPECT_TRUE(eyes->isVisible()); // before the first blink nothing hid it
    // Brings the clock to frame 93, 1.55 s. This sample and the next, at frame 99, lie three
    // frames from the nearest switch, so rounding does no harm but a drift of more than three
    // frames is caught.
    clock.advanceFrames(63);
    for (int cycle = 0; cycle <= 100; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_EQ(clock.frames(), cycle * 102 + 93);
        EXPECT_FALSE(eyes->isVisible()); // 1.55 s: first half of the blink
        clock.advanceFrames(6);
        EXPECT_TRUE(eyes->isVisible()); // 1.65 s: second half
        clock.advanceFrames(12);
        EXPECT_FALSE(eyes->isVisible()); // 0.05 s into the next pause
        // Takes off the 6 and 12 frames already advanced, so that each pass covers exactly one
        // cycle of 102 frames, as the ASSERT at the top of the loop requires.
        clock.advanceFrames(102 - 18);
    }
}

TEST_F(ActionTest, FadeToTheCurrentOpacityWorksAsAWait) {
    Node* node = onStage();
    long firedAt = -1;
    // Fading from 255 to 255 changes nothing visible but must still use up its 1.5 s; an action
    // that ended early for lack of change would fire the callback too soon.
    node->runAction(Sequence::create(
        {FadeTo::create(1.5f, 255), CallFunc::create([&] { firedAt = clock.frames(); })}));
    clock.advanceFrames(120);
    EXPECT_EQ(firedAt, 89); // in the 90th frame, at 1.5 s
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, FadesAndTintsDriveOpacityAndColour) {
    // Counts calls of the virtual setter, to show that a tint goes through it on its way and does
    // not bypass a subclass's override.
    struct Painted : Node {
        void setColor(const Color3B& c) override {
            Node::setColor(c);
            ++colorCalls;
        }
        int colorCalls = 0;
    };
    auto* node = autoreleased(new Painted());
    stage()->addChild(node);
    // Starting from black makes the halfway colour exactly half the target, (100, 50, 25). Opacity
    // is then at 127.5, so the check allows 1 for rounding.
    node->setColor(Color3B(0, 0, 0));
    node->runAction(Spawn::create({FadeOut::create(1), TintTo::create(1, 200, 100, 50)}));
    clock.advanceFrames(30);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    EXPECT_EQ(node->getColor(), Color3B(100, 50, 25));
    clock.advanceFrames(31);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getColor(), Color3B(200, 100, 50));
    // One call is the test's own above; the others must come from the tint as it runs.
    EXPECT_GT(node->colorCalls, 30);
    node->runAction(FadeIn::create(0.5f));
    clock.advanceFrames(31);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, EasedMoveFollowsItsCurve) {
    Node* node = onStage();
    // With rate 2 the progress is squared: 0.5 becomes 0.25, so 25 of the 100 units.
    node->runAction(EaseIn::create(MoveBy::create(1, {100, 0}), 2));
    clock.advanceFrames(30);
    EXPECT_NEAR(node->getPositionX(), 25, 0.01f);
    // The first move is only half done; left running, it would go on moving the node together with
    // the next one.
    node->stopAllActions();
    node->setPosition(0, 0);
    // At half time the bounce curve is in its second arc: 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 =
    // 0.765625.
    node->runAction(EaseBounceOut::create(MoveBy::create(1, {100, 0})));
    clock.advanceFrames(30);
    EXPECT_NEAR(node->getPositionX(), 76.5625f, 0.01f);
    clock.advanceFrames(31);
    EXPECT_NEAR(node->getPositionX(), 100, kTolerance);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOffStage) {
    // The node has no parent at first, so the RefPtr is what keeps it alive over the frames. It
    // does so again after the removal below.
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(1, {60, 0}));
    clock.advanceFrames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    stage()->addChild(node);
    clock.advanceFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30, kTolerance);
    // Passing false skips the clean-up: the action stays attached and stands still at 30 instead
    // of being dropped.
    node->removeFromParent(false);
    clock.advanceFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30, kTolerance);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->removeFromParent(true);
}

TEST_F(ActionTest, CallbacksMayStopTheirActionOrFreeTheirNode) {
    // Taken before the nodes and actions exist, so anything left alive at the end shows up in the
    // count.
    const int before = Ref::liveObjectCount();
    Node* stopper = onStage();
    // Declared ahead of the sequence because the callback captures it by reference. The callback
    // runs only in a later frame, by which time runAction has returned the pointer it needs.
    Action* own = nullptr;
    own = stopper->runAction(Sequence::create(
        {CallFunc::create([&] { stopper->stopAction(own); }), MoveBy::create(1, {10, 0})}));
    Node* remover = onStage();
    int after = 0;
    // Removing the node drops the last lasting hold on it while its own sequence is still in the
    // callback. The sequence must survive that moment and must not go on to the next step.
    remover->runAction(Sequence::create({MoveBy::create(0.1f, {5, 0}),
                                         CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                         CallFunc::create([&] { ++after; })}));
    clock.advanceFrames(60);
    EXPECT_EQ(stopper->getPositionX(), 0);
    EXPECT_EQ(stopper->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(after, 0); // removal with clean-up stopped the rest of the sequence
    EXPECT_EQ(Ref::liveObjectCount(), before + 2); // the scene and the stopper
}

TEST_F(ActionTest, CallFuncORetainsItsObjectUntilTheActionGoes) {
    // Reports its own destruction through a flag outside the object, which can still be read once
    // the payload is gone.
    struct Payload : Ref {
        explicit Payload(bool* flag) : freed(flag) {}
        ~Payload() override { *freed = true; }
        bool* freed;
    };
    bool freed = false;
    Node* node = onStage();
    auto* payload = autoreleased(new Payload(&freed));
    Ref* received = nullptr;
    node->runAction(Sequence::create(
        {DelayTime::create(0.5f), CallFuncO::create([&](Ref* o) { received = o; }, payload)}));
    clock.advanceFrames(10); // the pool has drained: only the action holds the payload
    EXPECT_FALSE(freed);
    // Makes 40 frames in all, past the callback at 0.5 s, so the payload must have been handed
    // over by now.
    clock.advanceFrames(30);
    EXPECT_EQ(received, payload);
    clock.advanceFrames(1); // the finished action was released at the end of that frame
    EXPECT_TRUE(freed);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Node* node = onStage();
    Action* tagged = MoveBy::create(1, {10, 0});
    tagged->setTag(7);
    node->runAction(tagged);
    node->runAction(RotateBy::create(1, 90));
    EXPECT_EQ(node->getActionByTag(7), tagged);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // Only the turn is left: half of 90 degrees after 30 frames, while the stopped move has added
    // nothing.
    clock.advanceFrames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_NEAR(node->getRotation(), 45, kTolerance);
}
