/*
 * Gives each test a freshly started scene and lets it act as a finger on the screen. Setup resets
 * the engine's shared objects, runs an empty scene and steps one frame so that the scene is live
 * before the test body begins. The touch helpers turn world points into window points and pass
 * them to the dispatcher, so a test goes through the normal touch route.
 */
#pragma once

#include <gtest/gtest.h>

#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"
#include "support/GameClock.h"

namespace nodetest {

// A running 768 × 1024 scene and touch helpers that speak world points (the host sends window
// points with y down; the helpers convert).
class NodeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        clock.advanceFrames(1);
    }
    void TearDown() override { resetAll(); }

    // Runs both before and after a test, so nothing carries over even from a test that stopped
    // early. The pool is drained last because the resets before it may release objects into it.
    static void resetAll() {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(engine::Size(768, 1024));
        director->setContentScaleFactor(1);
        engine::TouchDispatcher::getInstance()->reset();
        engine::KeypadDispatcher::getInstance()->reset();
        engine::AutoreleasePool::instance().drain();
    }

    static engine::Vec2 window(engine::Vec2 world) {
        // With a height of 1024, world (200, 300) becomes window (200, 724).
        return {world.x, engine::Director::getInstance()->getWinSize().height - world.y};
    }
    void began(engine::Vec2 p, int id = 1) {
        engine::TouchDispatcher::getInstance()->dispatchTouchesBegan({id}, {window(p)});
    }
    void moved(engine::Vec2 p, int id = 1) {
        engine::TouchDispatcher::getInstance()->dispatchTouchesMoved({id}, {window(p)});
    }
    void ended(engine::Vec2 p, int id = 1) {
        engine::TouchDispatcher::getInstance()->dispatchTouchesEnded({id}, {window(p)});
    }
    void tap(engine::Vec2 p, int id = 1) {
        began(p, id);
        ended(p, id);
    }
    // A drag in steps of one frame each, so motion runs on the clock.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps, int id = 1) {
        began(from, id);
        for (int i = 1; i <= steps; ++i) {
            // The last step lands exactly on the end point: four steps from y 300 to 400 give 325,
            // 350, 375 and 400.
            moved(from + (to - from) * (float(i) / float(steps)), id);
            clock.advanceFrames(1);
        }
        ended(to, id);
    }

    // Not owned here; usable until the director is reset in TearDown.
    engine::Scene* scene = nullptr;
    testsupport::GameClock clock;
};

} // namespace nodetest
