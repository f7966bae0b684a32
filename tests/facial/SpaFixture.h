#pragma once

#include <gtest/gtest.h>

#include "GameManager.h"
#include "Player.h"
#include "SoapScene.h"
#include "core/Director.h"
#include "core/RefPtr.h"
#include "core/Scene.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"
#include "nodes/LayerColor.h"
#include "nodes/MenuItem.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "platform/FileUtils.h"
#include "support/GameClock.h"
#include "support/SingleFinger.h"

// A facial scene on the design screen (768 x 1024, scale 1) over the generated resource pack,
// driven by touches in background coordinates (the background fills the window, so they are
// also world points) and by the engine clock.
class SpaFixture : public ::testing::Test, public SingleFinger {
public:
    static constexpr int kMaxEvents = 400; // a bound for loops that wait for a mode to end

    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths({GLAMZY_RESOURCE_DIR});
        files->setResourceDirectory("Images");
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(engine::Size(768, 1024));
        director->setContentScaleFactor(1);
        engine::TouchDispatcher::getInstance()->reset();
        GameManager* game = GameManager::sharedGameManager();
        game->player->selectedCustomer = game->customersData.front();
        engine::Scene* scene = SoapScene::scene();
        director->runWithScene(scene);
        clock.advanceFrames(1);
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<SoapScene*>(child)) spa = layer;
        ASSERT_TRUE(spa);
    }

    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::TouchDispatcher::getInstance()->reset();
    }

    // Moves back and forth between two points near p, so every event is a real move.
    void jiggle(engine::Vec2 p, int events) {
        for (int i = 0; i < events; ++i)
            move(p + engine::Vec2(static_cast<float>(i % 2), 0));
    }
    void backKey() { engine::KeypadDispatcher::getInstance()->dispatchKeyBack(); }

    // Fractions of the scene size, as the layout gives them.
    engine::Vec2 at(float fx, float fy) const {
        return engine::Vec2(fx * spa->sceneSize.width, fy * spa->sceneSize.height);
    }
    static engine::Vec2 centre(const engine::Node* node) { return node->boundingBox().center(); }
    float percentage() const {
        return spa->progressTimer ? spa->progressTimer->getPercentage() : -1;
    }
    bool touchInputOn() const {
        return engine::TouchDispatcher::getInstance()->hasDelegate(
            static_cast<engine::Layer*>(spa));
    }

    // Where the finger puts the shower so that it overlaps the wash zone.
    engine::Vec2 washPoint() const { return at(0.5f, 0.55f); }
    // The brush centre that puts its tip over the middle of the mask.
    engine::Vec2 brushOnMask() const { return at(0.55f, 0.62f); }
    // The finger that brings the popper's tip to a point of the background (the tip keeps its
    // offset from the popper between events as long as the clock stands still).
    engine::Vec2 fingerForTip(engine::Vec2 target) const {
        const engine::Rect tip = spa->popperTip->boundingBox();
        const engine::Vec2 world = spa->popper->convertToWorldSpace(tip.center());
        return target - (spa->background->convertToNodeSpace(world) - spa->popper->getPosition());
    }

    // Each step plays its mode to the end the way a player would and waits for the next mode
    // to be ready for touches.
    void startUp() { clock.advanceSeconds(1.5); }
    void washDirt() {
        down(centre(spa->shower));
        for (int i = 0; i < kMaxEvents && spa->mode == ModeShower; ++i)
            jiggle(washPoint(), 1);
        up();
        clock.advanceSeconds(1.8);
    }
    // Paints until the step ends, without waiting for the next one.
    void strokeMask() {
        down(centre(spa->maskBrush));
        for (int i = 0; i < kMaxEvents && spa->mode == ModeMaskApply; ++i)
            jiggle(brushOnMask(), 1);
        up();
    }
    void paintMask() {
        strokeMask();
        clock.advanceSeconds(3.1);
    }
    void washMask() {
        down(centre(spa->shower));
        for (int i = 0; i < kMaxEvents && spa->mode == ModeMaskWash; ++i)
            jiggle(washPoint(), 1);
        up();
        clock.advanceSeconds(3.1);
    }
    void popAll() {
        down(centre(spa->popper));
        for (int i = 0; i < SoapScene::kPimpleCount; ++i) {
            if (spa->pimplePopped[i]) continue;
            const engine::Vec2 finger = fingerForTip(centre(spa->pimples[i]));
            move(finger);                      // the tip gets there...
            move(finger + engine::Vec2(1, 0)); // ...and pops on the next event
        }
        move(last + engine::Vec2(1, 0));
        up();
        clock.advanceSeconds(1.1);
    }
    void rubCream() {
        tap(centre(spa->creamBottle));
        down(centre(spa->creamBlob));
        for (int i = 0; i < kMaxEvents && spa->mode == ModeCream; ++i)
            jiggle(at(0.5f, 0.55f), 1);
        up();
        clock.advanceSeconds(2.1);
    }
    // Every step before the given mode.
    void playUntil(SpaMode target) {
        startUp();
        const struct {
            SpaMode mode;
            void (SpaFixture::*play)();
        } steps[] = {{ModeShower, &SpaFixture::washDirt},
                     {ModeMaskApply, &SpaFixture::paintMask},
                     {ModeMaskWash, &SpaFixture::washMask},
                     {ModePimples, &SpaFixture::popAll},
                     {ModeCream, &SpaFixture::rubCream}};
        for (const auto& step : steps) {
            if (spa->mode == target) return;
            ASSERT_EQ(spa->mode, step.mode);
            (this->*step.play)();
        }
        ASSERT_EQ(spa->mode, target);
    }

    testsupport::GameClock clock;
    engine::RefPtr<SoapScene> spa;

protected:
    // The fixture's points are the background's.
    engine::Vec2 toWorld(engine::Vec2 p) const override {
        return spa->background->convertToWorldSpace(p);
    }
};
