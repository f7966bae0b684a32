/*
 * Drives scene changes through the director on a stepped clock and checks the order of lifecycle
 * calls, the pose of both scenes and who receives touches. Every probe scene appends its lines to
 * one journal owned by the fixture, so a test can compare a whole call order at once. SetUp leaves
 * A running and B built but not shown, with the journal emptied, so what a test reads there comes
 * from its own scene change. After replaceScene the tests step at least one frame before they read
 * the journal.
 */
#include <functional>
#include <string>
#include <vector>

#include "NodeFixture.h"
#include "core/RefPtr.h"
#include "nodes/Layer.h"
#include "nodes/TransitionFade.h"
#include "nodes/TransitionMoveInR.h"
#include "nodes/TransitionRotoZoom.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

struct ProbeScene : Scene {
    // The scene comes back autoreleased: a test that looks at it after frames have run must hold
    // it in a RefPtr, unless the director still does.
    static ProbeScene* create(const std::string& name, Journal& journal) {
        auto* scene = new ProbeScene(name, journal);
        scene->init();
        return autoreleased(scene);
    }
    ProbeScene(std::string n, Journal& j) : name(std::move(n)), journal(j) {}
    void onEnter() override {
        // In each of these overrides the base runs first, so a line is written once Scene's own
        // handling of that step has returned.
        Scene::onEnter();
        journal.push_back(name + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        journal.push_back(name + ".entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        journal.push_back(name + ".exitStart");
    }
    void onExit() override {
        Scene::onExit();
        journal.push_back(name + ".exit");
    }
    void cleanup() override {
        Scene::cleanup();
        journal.push_back(name + ".cleanup");
    }
    std::string name;
    Journal& journal;
};

struct TouchCounter : Layer {
    void onTouchesBegan(const std::vector<Touch*>&) override { ++touches; }
    // Counts calls, not fingers: a batch of several touches adds one.
    int touches = 0;
};

class TransitionTest : public nodetest::NodeFixture {
protected:
    void SetUp() override {
        NodeFixture::SetUp();
        a = ProbeScene::create("A", journal);
        Director::getInstance()->replaceScene(a);
        // One frame makes A the running scene before B exists; without it the first change of a
        // test would replace a scene that is still pending.
        clock.advanceFrames(1);
        b = ProbeScene::create("B", journal);
        counter = new TouchCounter();
        counter->init();
        // autorelease gives back the reference from new; from addChild on B keeps the layer alive,
        // so the raw counter pointer is good only as long as B is.
        counter->autorelease();
        counter->setTouchEnabled(true);
        b->addChild(counter);
        // Drops the lines A wrote while it entered.
        journal.clear();
    }
    // Declared ahead of a and b: members are destroyed in reverse order, so the journal outlives
    // the two handles to scenes that refer to it.
    Journal journal;
    // Held so the tests can look at scenes the director has let go.
    RefPtr<ProbeScene> a, b;
    TouchCounter* counter = nullptr;
};

} // namespace

TEST_F(TransitionTest, IncomingEntersAtTheStartOutgoingLeavesAtTheEnd) {
    // Stays at -1 if the timer never fires, which puts the difference checked below far outside
    // its tolerance.
    double timerFiredAt = -1;
    b->scheduleOnce([&](float) { timerFiredAt = Director::getInstance()->getTotalTime(); }, 0.3f,
                    "timer");
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, b, Color3B::white()));
    clock.advanceFrames(1);
    const double start = Director::getInstance()->getTotalTime();
    // A has only begun to leave; its exit and cleanup lines come when the fade is over, while B
    // enters in the first frame.
    EXPECT_EQ(journal, (Journal{"A.exitStart", "B.enter"}));

    journal.clear();
    tap({10, 10});
    EXPECT_EQ(counter->touches, 0) << "input is off while the transition runs";
    // 0.45 s is still inside the 0.5 s fade, so no line may appear yet; the 0.1 s further down
    // brings the time to 0.55 s, past its end.
    clock.advanceSeconds(0.45);
    EXPECT_TRUE(journal.empty());
    EXPECT_NEAR(timerFiredAt - start, 0.3, 0.02)
        << "the incoming scene's timers run from the start";

    clock.advanceSeconds(0.1);
    EXPECT_EQ(journal, (Journal{"A.exit", "A.cleanup", "B.entered"}));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), b);
    tap({10, 10});
    EXPECT_EQ(counter->touches, 1);
}

TEST_F(TransitionTest, FadeGoesThroughTheColour) {
    auto* fade = TransitionFade::create(1.0f, b, Color3B::white());
    EXPECT_EQ(fade->getFadeColour(), Color3B::white());
    struct Case {
        float t;
        uint8_t opacity;
    };
    // The overlay climbs to full at half time and falls again. At 0.25 it is half of 255, or
    // 127.5, and the expected 128 pins the rounding.
    for (const Case& c : std::vector<Case>{{0, 0}, {0.25f, 128}, {0.5f, 255}, {0.75f, 128}, {1, 0}})
        EXPECT_EQ(TransitionFade::overlayOpacity(c.t), c.opacity) << c.t;

    Director::getInstance()->replaceScene(fade);
    clock.advanceFrames(1);
    // The samples at 0.25 s and 0.75 s lie on either side of the middle, where the opaque overlay
    // hides the switch from A to B.
    clock.advanceSeconds(0.25);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    clock.advanceSeconds(0.5);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    clock.advanceSeconds(0.5);
    EXPECT_TRUE(a->isVisible()) << "put back for whoever keeps it";
}

TEST_F(TransitionTest, RotoZoomAndMoveInPoseTheScenesAndPutThemBack) {
    Director::getInstance()->replaceScene(TransitionRotoZoom::create(1.0f, b));
    clock.advanceFrames(1);
    clock.advanceSeconds(0.25);
    // Each scene gets half of the second: after 0.25 s A is halfway through shrinking, and at 0.75
    // s B is halfway through growing. The tolerance leaves room for whole frames.
    EXPECT_NEAR(a->getScale(), 0.5f, 0.02f);
    EXPECT_GT(a->getRotation(), 0);
    clock.advanceSeconds(0.5);
    EXPECT_NEAR(b->getScale(), 0.5f, 0.02f);
    clock.advanceSeconds(0.5);
    // Compared exactly, because any rest of the animation would stay on the scene that is now
    // running.
    EXPECT_EQ(b->getScale(), 1);
    EXPECT_EQ(b->getRotation(), 0);

    ProbeScene* c = ProbeScene::create("C", journal);
    Director::getInstance()->replaceScene(TransitionMoveInR::create(0.5f, c));
    clock.advanceFrames(1);
    EXPECT_EQ(c->getPosition(), Vec2(768, 0));
    clock.advanceSeconds(0.25);
    EXPECT_GT(c->getPosition().x, 0);
    // At half of the 0.5 s a steady move would stand at 384; being left of that shows that the
    // scene covers more ground early and slows down later.
    EXPECT_LT(c->getPosition().x, 768 / 2) << "eases out";
    clock.advanceSeconds(0.3);
    EXPECT_EQ(c->getPosition(), Vec2(0, 0));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), c);
}

TEST_F(TransitionTest, ReplacedMidwayBothScenesLeaveAndInputComesBack) {
    RefPtr<TouchCounter> keep(counter); // outlives its scene, to ask the dispatcher about it
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, b));
    clock.advanceFrames(1);
    ProbeScene* c = ProbeScene::create("C", journal);
    journal.clear();
    Director::getInstance()->replaceScene(c);
    clock.advanceFrames(1);
    // The journal was emptied after the fade's first frame, so A gets exitStart a second time
    // here. B leaves without ever having had its entered call, and both are gone before C enters.
    EXPECT_EQ(journal, (Journal{"A.exitStart", "A.exit", "A.cleanup", "B.exitStart", "B.exit",
                                "B.cleanup", "C.enter", "C.entered"}));
    EXPECT_TRUE(TouchDispatcher::getInstance()->isDispatchEvents());
    EXPECT_FALSE(TouchDispatcher::getInstance()->hasDelegate(counter));
}

TEST_F(TransitionTest, NullSceneGivesNoTransition) {
    // The answer is a plain nullptr rather than a transition without a target, so a caller can
    // test the result.
    EXPECT_EQ(TransitionFade::create(0.5f, nullptr), nullptr);
    EXPECT_EQ(TransitionRotoZoom::create(0.5f, nullptr), nullptr);
    EXPECT_EQ(TransitionMoveInR::create(0.5f, nullptr), nullptr);
}

// A scene starts to leave the moment another is asked for, before any frame runs; the scene a
// change hands over to never does.
TEST_F(TransitionTest, AScenePutAsideStartsToLeaveAtOnce) {
    Director* director = Director::getInstance();
    ProbeScene* c = ProbeScene::create("C", journal);
    // leaving and staying hold one letter per scene, so "AB" names two scenes and an empty string
    // none.
    struct Case {
        const char* name;
        std::function<void()> change;
        const char *leaving, *staying; // scene names
    };
    // The lambdas capture by reference, so each change acts on the scenes the loop has just made,
    // not on those that existed when this table was built.
    const Case cases[] = {
        {"replaced outright", [&] { director->replaceScene(b); }, "A", "B"},
        {"a transition begun", [&] { director->replaceScene(TransitionFade::create(0.5f, b)); },
         "A", "B"},
        {"the transition's own end hands over",
         [&] {
             director->replaceScene(TransitionFade::create(0.5f, b));
             // Longer than the 0.5 s fade, so the transition ends by itself and hands over to B;
             // the 0.2 s in the midway case stops inside it.
             clock.advanceSeconds(0.6);
         },
         "A", "B"},
        {"a pending scene replaced before it ran",
         [&] {
             director->replaceScene(b);
             director->replaceScene(c);
         },
         "AB", "C"},
        {"a transition replaced midway",
         [&] {
             director->replaceScene(TransitionFade::create(0.5f, b));
             clock.advanceSeconds(0.2);
             director->replaceScene(c);
         },
         "AB", "C"},
        {"the running scene asked for again", [&] { director->replaceScene(a); }, "", "A"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // New scenes for every case, so that a scene which began to leave in one case cannot
        // colour the next.
        a = ProbeScene::create("A", journal);
        b = ProbeScene::create("B", journal);
        c = ProbeScene::create("C", journal);
        RefPtr<ProbeScene> keepC(c);
        director->replaceScene(a);
        clock.advanceFrames(1);
        ASSERT_FALSE(a->isLeaving());
        auto named = [&](char name) -> Scene* {
            return name == 'A' ? a.get() : name == 'B' ? b.get() : c;
        };
        k.change();
        // Checked with no frame in between, except for those a change runs itself.
        for (const char* n = k.leaving; *n; ++n)
            EXPECT_TRUE(named(*n)->isLeaving()) << *n;
        for (const char* n = k.staying; *n; ++n)
            EXPECT_FALSE(named(*n)->isLeaving()) << *n;
        // One second outlasts any fade begun above, so a scene wrongly marked at the handover
        // would show up here.
        clock.advanceSeconds(1);
        for (const char* n = k.staying; *n; ++n)
            EXPECT_FALSE(named(*n)->isLeaving()) << *n << " later";
    }
    Node* child = Node::create();
    a->addChild(child);
    // A node inside a scene finds that scene, a scene finds itself, and a node without a parent
    // finds none.
    EXPECT_EQ(Scene::of(child), a);
    EXPECT_EQ(Scene::of(a), a);
    EXPECT_EQ(Scene::of(Node::create()), nullptr);
}
