/*
 * Drives the director one simulated frame at a time and checks what scenes, nodes and timers saw
 * of it. JournalScene appends a line to a shared vector for its life-cycle events before passing
 * them on, so a whole scene change can be compared as one ordered list, and TestTransition builds
 * the smallest hand-over between two scenes on top of it. A replaced scene or a posted task waits
 * for the next frame, so tests look at the state both before and after a step. The director is a
 * singleton, which is why state changed here has to be undone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/Actions.h"
#include "core/MainThreadQueue.h"
#include "core/Node.h"
#include "nodes/Layer.h"
#include "nodes/LayerColor.h"

using namespace engine;

namespace {

// A scene that records its life cycle.
struct JournalScene : Scene {
    // The journal is set only after init(), so init() must not trigger any of the logged events,
    // which use the pointer unchecked.
    static JournalScene* make(std::vector<std::string>* journal, const std::string& name) {
        auto* s = autoreleased(new JournalScene());
        s->init();
        s->journal = journal;
        s->setName(name);
        return s;
    }
    void onEnter() override {
        journal->push_back("enter " + getName());
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        journal->push_back("entered " + getName());
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        journal->push_back("leaving " + getName());
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        journal->push_back("exit " + getName());
        Scene::onExit();
    }
    void cleanup() override {
        journal->push_back("cleanup " + getName());
        Scene::cleanup();
    }
    // Borrowed, not owned: it must be set before the scene enters and stay valid until cleanup has
    // been logged.
    std::vector<std::string>* journal = nullptr;
};

// The least a transition has to do with the hook: enter the incoming scene, exit the outgoing
// one, and hand over to the incoming scene when done.
struct TestTransition : JournalScene {
    static TestTransition* make(std::vector<std::string>* journal, Scene* incoming) {
        auto* t = autoreleased(new TestTransition());
        t->init();
        t->journal = journal;
        t->setName("transition");
        t->incoming = incoming;
        return t;
    }
    // Returning true makes the director hand over the outgoing scene and send it no exit or
    // cleanup events itself, so this class has to send them.
    bool isTransition() const override { return true; }
    // Has to arrive before onEnter(), which already tells the outgoing scene that it is leaving.
    // It stays null when there was no earlier scene.
    void adoptOutgoingScene(Scene* scene) override { outgoing = scene; }
    // Enters the incoming scene here, while the transition itself is the running scene. When the
    // timer later passes that scene to replaceScene(), the director must not enter it again. The
    // timer belongs to this node, so the captured pointer lasts as long as the timer can fire.
    void onEnter() override {
        JournalScene::onEnter();
        if (outgoing) outgoing->onExitTransitionDidStart();
        incoming->onEnter();
        scheduleOnce([this](float) { Director::getInstance()->replaceScene(incoming); }, 0.5f,
                     "finish");
    }
    // The outgoing scene heard that it was leaving in onEnter(), so only its exit and cleanup
    // remain. Without them its actions and timers would never be stopped, as the director leaves
    // that to the transition.
    void onExit() override {
        JournalScene::onExit();
        if (outgoing) {
            outgoing->onExit();
            outgoing->cleanup();
        }
    }
    // Keeps the new scene alive until the director takes it over; the pool's reference is gone
    // after the first drain.
    RefPtr<Scene> incoming;
    // Keeps the old scene alive after the director has let go of it, so that onExit() can still
    // use it.
    RefPtr<Scene> outgoing;
};

} // namespace

// The journal outlives the scenes: the fixture's tear-down drops them first.
class DirectorTest : public CoreTest {
protected:
    std::vector<std::string> journal;
};

// The scale factor must not leak into the size in points: with a 480 by 800 frame and a scale of
// 1024 / 800 = 1.28, both the window and a new layer still measure 480 by 800.
TEST_F(DirectorTest, WindowSizeInPointsIsTheFrameSize) {
    auto* director = Director::getInstance();
    director->setFrameSize({600, 1024});
    director->setContentScaleFactor(1024.0f / 1024);
    director->setFrameSize({480, 800});
    director->setContentScaleFactor(1024.0f / 800);
    EXPECT_EQ(director->getWinSize(), Size(480, 800));
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 1.28f);
    EXPECT_EQ(Layer::create()->getContentSize(), Size(480, 800));
    // Puts the shared director back to the size and scale other tests start from.
    director->setFrameSize({768, 1024});
    director->setContentScaleFactor(1);
}

TEST_F(DirectorTest, ReplacingASceneExitsCleansAndFreesTheOldOne) {
    auto* director = Director::getInstance();
    // Taken before the first scene exists, so the final count shows whether anything of its tree
    // survived.
    const int before = Ref::liveObjectCount();
    {
        JournalScene* first = JournalScene::make(&journal, "first");
        // A tree with running actions and timers, which must not keep anything alive.
        Node* layer = Layer::create();
        first->addChild(layer);
        for (int i = 0; i < 10; ++i) {
            Node* child = Node::create();
            layer->addChild(child);
            // The callback is given the same child that runs the action. If the action holds on to
            // it, the two form a cycle that only stopping the action can break.
            child->runAction(RepeatForever::create(Sequence::create(
                {MoveBy::create(0.3f, {5, 0}), CallFuncO::create([](Ref*) {}, child)})));
            child->schedule([](float) {}, 0.1f, "tick");
        }
        director->runWithScene(first);
    }
    // Half a second: the 0.3 s move has finished one round and is inside the second, so the scene
    // is replaced with actions and timers in mid-flight.
    clock.advanceFrames(30);
    EXPECT_EQ(director->getRunningScene()->getName(), "first");
    director->replaceScene(JournalScene::make(&journal, "second"));
    EXPECT_EQ(director->getRunningScene()->getName(), "first"); // switches at the next frame
    clock.advanceFrames(1);
    EXPECT_EQ(director->getRunningScene()->getName(), "second");
    // Without a transition the director sends all events itself, and the old scene is cleaned up
    // before the new one enters.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter first", "entered first", "leaving first",
                                                 "exit first", "cleanup first", "enter second",
                                                 "entered second"}));
    // There is no explicit drain here, so the count also relies on the pool being emptied as
    // frames advance.
    EXPECT_EQ(Ref::liveObjectCount(), before + 1); // only the second scene
}

TEST_F(DirectorTest, ATransitionManagesBothScenes) {
    auto* director = Director::getInstance();
    director->runWithScene(JournalScene::make(&journal, "old"));
    clock.advanceFrames(1);
    Scene* incoming = JournalScene::make(&journal, "new");
    director->replaceScene(TestTransition::make(&journal, incoming));
    clock.advanceFrames(1);
    EXPECT_EQ(director->getRunningScene()->getName(), "transition");
    // The 0.5 s timer needs 30 frames, and one more leaves room for the scene change it asks for.
    clock.advanceFrames(31);
    EXPECT_EQ(director->getRunningScene(), incoming);
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "enter old", "entered old",
                           // the transition takes over; the director leaves the old scene alone
                           "enter transition", "leaving old", "enter new", "entered transition",
                           // done: the transition goes, the new scene is not entered twice
                           "leaving transition", "exit transition", "exit old", "cleanup old",
                           "cleanup transition", "entered new"}));
}

// Each frame moves the node 60 / 60 = 1 point and ticks once. Ten frames run, twenty pass paused
// and ten more run, giving 20 ticks and x = 20: the paused time is not made up afterwards. Visits
// and the frame count go on during the pause, hence 30 after the first two steps, while the total
// time stays at 10 / 60 s.
TEST_F(DirectorTest, PauseStopsActionsAndTimersButNotVisits) {
    struct Counting : Node {
        void visit(Renderer* r) override {
            ++visits;
            Node::visit(r);
        }
        int visits = 0;
    };
    auto* director = Director::getInstance();
    auto* node = autoreleased(new Counting());
    stage()->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    node->runAction(MoveBy::create(1, {60, 0}));
    clock.advanceFrames(10);
    director->pause();
    clock.advanceFrames(20);
    EXPECT_TRUE(director->isPaused());
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    EXPECT_EQ(node->visits, 30);
    EXPECT_NEAR(director->getTotalTime(), 10.0 / 60, 1e-5);
    EXPECT_EQ(director->getFrameCount(), 30u);
    director->resume();
    clock.advanceFrames(10);
    EXPECT_EQ(ticks, 20);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3f);
}

TEST_F(DirectorTest, OverlayNodeIsVisitedAfterTheSceneAndRunsItsOwnActions) {
    std::vector<std::string> order;
    struct Tracer : Node {
        void visit(Renderer* r) override {
            order->push_back(getName());
            Node::visit(r);
        }
        std::vector<std::string>* order = nullptr;
    };
    auto* scene = autoreleased(new Tracer());
    auto* overlay = autoreleased(new Tracer());
    scene->order = overlay->order = &order;
    scene->setName("scene");
    overlay->setName("overlay");
    auto* director = Director::getInstance();
    stage()->addChild(scene);
    // The overlay has no parent on stage, so the director itself must enter it, or its actions
    // would not run.
    director->setNotificationNode(overlay);
    EXPECT_TRUE(overlay->isRunning());
    overlay->runAction(FadeOut::create(0.1f));
    clock.advanceFrames(10);
    EXPECT_EQ(overlay->getOpacity(), 0);
    // Two visits in each of 10 frames; the 0.1 s fade needs only 6 of them.
    EXPECT_EQ(order.size(), 20u);
    EXPECT_EQ(order[0], "scene");
    EXPECT_EQ(order[1], "overlay");
    // Clearing the overlay drops the director's reference and the pool's went with the frames, so
    // this one keeps the node alive for the last check.
    RefPtr<Node> keep = overlay;
    director->setNotificationNode(nullptr);
    EXPECT_FALSE(overlay->isRunning());
}

TEST_F(DirectorTest, MainLoopDrainsTheMainThreadQueueAndEndRaisesTheFlag) {
    auto* director = Director::getInstance();
    int ran = 0;
    // Posting only queues the task. It runs inside the next frame, and that frame still completes
    // after end() has raised the flag.
    MainThreadQueue::instance().post([&] {
        ++ran;
        director->end();
    });
    EXPECT_FALSE(director->hasEnded());
    clock.advanceFrames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(director->hasEnded());
    director->reset();
    EXPECT_FALSE(director->hasEnded());
    EXPECT_EQ(director->getTotalTime(), 0);
}

// The four-part colour is split: red, green and blue become the colour and the fourth value
// becomes the opacity. Without a size the layer fills the window.
TEST_F(DirectorTest, ColourLayerTakesColourOpacityAndSize) {
    LayerColor* flash = LayerColor::create(Color4B(255, 250, 240, 128), 100, 50);
    EXPECT_EQ(flash->getColor(), Color3B(255, 250, 240));
    EXPECT_EQ(flash->getOpacity(), 128);
    EXPECT_EQ(flash->getContentSize(), Size(100, 50));
    EXPECT_EQ(LayerColor::create(Color4B(0, 0, 0, 255))->getContentSize(),
              Director::getInstance()->getWinSize());
}
