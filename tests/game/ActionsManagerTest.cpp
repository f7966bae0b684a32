/*
 * Runs the repeating actions of ActionsManager on one node in a live scene and samples the node at
 * chosen game times. The fixture resets the director, starts a scene that holds the node and lets
 * one frame pass. A test then sets the node's starting state, attaches an action and moves the
 * clock with run(). Time adds up across the run() calls of a test, so a sample depends on all the
 * steps before it.
 */
#include <gtest/gtest.h>

#include "ActionsManager.h"
#include "core/Director.h"
#include "core/Node.h"
#include "core/RepeatForever.h"
#include "core/Scene.h"
#include "support/GameClock.h"

namespace {

// A running node on the director's clock.
class Presets : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        scene = engine::Scene::create();
        node = engine::Node::create();
        scene->addChild(node);
        director->runWithScene(scene);
        clock.advanceFrames(1);
    }
    void TearDown() override { director->reset(); }
    // Runs `seconds` of game time in whole frames.
    void run(double seconds) { clock.advanceSeconds(seconds); }

    engine::Director* director = engine::Director::getInstance();
    testsupport::GameClock clock;
    // Plain pointers without ownership, set in SetUp. They must not be used after the director's
    // reset in TearDown.
    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

} // namespace

// The first leg goes from 1 to 1 and shows no change. In the second leg, 0.2 s is half of 0.4 s,
// so the scale is (1 + 0.95) / 2 = 0.975. The leg ends at 0.95, and the next cycle climbs back to
// 1.
TEST_F(Presets, ScaleGoesToTheThirdArgumentFirstAndCyclesInTwiceTheDuration) {
    node->setScale(1.0f);
    node->runAction(ActionsManager::getRepeatingScaleAction(0.4f, 0.95f, 1.0f));
    run(0.4);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-4f) << "holds at 1 while scaling to 1";
    run(0.2);
    EXPECT_NEAR(node->getScaleX(), 0.975f, 1e-3f);
    run(0.2);
    EXPECT_NEAR(node->getScaleX(), 0.95f, 1e-4f);
    run(0.4);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-4f) << "one cycle is 0.8 s";
    // The legs and their repetition count as a single action on the node.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// The distances run from 5 to 1000 units, in both directions, so a leg timed by speed could not
// pass all four cases.
TEST_F(Presets, SlidesTakeHalfASecondPerLegWhateverTheDistance) {
    struct Case {
        bool toFro;
        float from, to, other;
    };
    for (const Case c : {Case{true, 100, 110, 50}, Case{true, 0, 1000, 20},
                         Case{false, 300, 305, 40}, Case{false, 0, -900, 7}}) {
        // The previous case's action never ends by itself and would go on moving the node against
        // the new one.
        node->stopAllActions();
        // To-and-fro moves x and holds y at `other`, while up-and-down moves y and holds x there.
        // Both coordinates are checked, so drift on the fixed axis fails too.
        const engine::Vec2 start =
            c.toFro ? engine::Vec2(c.from, c.other) : engine::Vec2(c.other, c.from);
        const engine::Vec2 end =
            c.toFro ? engine::Vec2(c.to, c.other) : engine::Vec2(c.other, c.to);
        node->setPosition(start);
        node->runAction(c.toFro ? ActionsManager::getRepeatingToFroAction(c.from, c.to, c.other)
                                : ActionsManager::getRepeatingUpDownAction(c.from, c.to, c.other));
        run(0.5);
        EXPECT_NEAR(node->getPosition().x, end.x, 1e-3f);
        EXPECT_NEAR(node->getPosition().y, end.y, 1e-3f);
        run(0.5);
        EXPECT_NEAR(node->getPosition().x, start.x, 1e-3f);
        EXPECT_NEAR(node->getPosition().y, start.y, 1e-3f);
    }
}

TEST_F(Presets, RotationSwingsOneWayBackTheOtherWayAndBack) {
    node->setRotation(0);
    node->runAction(ActionsManager::getRepeatingRotateAction(0.5f, 5.0f));
    // A full swing takes four legs of 0.5 s. The fifth sample lies in the second swing and shows
    // that it starts the same way as the first.
    const float expected[] = {5, 0, -5, 0, 5};
    for (float angle : expected) {
        run(0.5);
        EXPECT_NEAR(node->getRotation(), angle, 1e-3f);
    }
}

// The engine's Blink(0.2, 1) hides the node over its first 0.1 s, shows it over the second and
// leaves it hidden: after the first pause the lids show only for 0.1 s of every 1.7 s.
TEST_F(Presets, TheBlinkShowsTheLidsForATenthOfASecondAtTheEndOfEachCycle) {
    node->setVisible(true);
    node->runAction(ActionsManager::getRepeatingBlinkAction());
    run(1.45);
    EXPECT_TRUE(node->isVisible()) << "the first pause leaves the node as it was";
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        run(0.1); // 1.55 s into the cycle
        EXPECT_FALSE(node->isVisible());
        run(0.1);
        EXPECT_TRUE(node->isVisible());
        run(0.1);
        EXPECT_FALSE(node->isVisible());
        // This brings the time to 1.75 + 1.4 = 3.15 s, which is 1.45 s into the second 1.7 s
        // cycle. The next pass therefore starts at the same phase as the first, but with the node
        // hidden.
        run(1.4); // through the next pause
        EXPECT_FALSE(node->isVisible());
    }
}
