#pragma once

#include <gtest/gtest.h>

#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "support/GameClock.h"

// Every test starts and ends with an empty director on a fresh 60 Hz clock.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::instance().drain();
    }

    // A running scene to put nodes on stage.
    engine::Scene* stage() {
        auto* director = engine::Director::getInstance();
        if (!director->getRunningScene()) {
            director->runWithScene(engine::Scene::create());
            director->setNextScene();
        }
        return director->getRunningScene();
    }

    testsupport::GameClock clock;
};
