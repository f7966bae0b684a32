#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameManager.h"
#include "HostJvm.h"
#include "MakeupScene.h"
#include "Player.h"
#include "assets/TextureCache.h"
#include "core/Director.h"
#include "core/MainThreadQueue.h"
#include "core/RefPtr.h"
#include "core/Scene.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"
#include "nodes/MenuItem.h"
#include "nodes/MessageBox.h"
#include "nodes/ProgressTimer.h"
#include "nodes/ScrollView.h"
#include "nodes/Sprite.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "support/GameClock.h"
#include "support/SingleFinger.h"

// A make-up scene on the design screen (768 x 1024, scale 1) over the generated resource pack,
// with the recording host on a real Java VM, driven by touches and the engine clock. The
// background fills the window, so its coordinates are world points, and the face image starts
// at its bottom-left corner, so face coordinates are the same points.
class MakeupFixture : public ::testing::Test, public SingleFinger {
public:
    static void SetUpTestSuite() { hostJvmEnv(); }

    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(engine::Size(768, 1024));
        director->setContentScaleFactor(1);
        engine::TouchDispatcher::getInstance()->reset();
        engine::KeypadDispatcher::getInstance()->reset();
        GameManager* game = GameManager::sharedGameManager();
        relockCatalogs();
        game->player->selectedCustomer = game->customersData.front();
        engine::AudioEngine::getInstance()->setObserver(
            [this](const engine::AudioEvent& event) { audio.push_back(event); });
        engine::setMessageBoxHandler([this](const std::string& title, const std::string&) {
            messageBoxes.push_back(title);
        });
        searchPaths({});
    }

    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::TouchDispatcher::getInstance()->reset();
        engine::AudioEngine::getInstance()->setObserver({});
        engine::setMessageBoxHandler({});
        searchPaths({});
        relockCatalogs();
    }

    // Resource directories searched before the generated pack (fresh textures either way).
    static void searchPaths(std::vector<std::string> first) {
        first.push_back(GLAMZY_RESOURCE_DIR);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths(first);
        files->setResourceDirectory("Images");
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    // Catalog entries 5-9 locked, as at the first launch, and the category words restored.
    static void relockCatalogs() {
        GameManager* game = GameManager::sharedGameManager();
        auto reset = [](const auto& catalog, const char* word) {
            for (size_t i = 0; i < catalog.size(); ++i) {
                catalog[i]->locked = i >= 4;
                catalog[i]->typeName = word;
            }
        };
        reset(game->blushesData, "Blush");
        reset(game->eyeshadesData, "EyeShade");
        reset(game->lipsticksData, "Lipstick");
        reset(game->accessoryData, "Accessory");
        reset(game->hairData, "Hair");
        reset(game->earingsData, "Earing");
        reset(game->lensesData, "lense");
    }

    // Builds the scene and lets its start-up play out: strip in, cells dropped, eyes blinking.
    void open() {
        engine::Scene* scene = MakeupScene::scene();
        engine::Director::getInstance()->runWithScene(scene);
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<MakeupScene*>(child)) makeup = layer;
        ASSERT_TRUE(makeup);
        clock.advanceSeconds(2.1);
        takeCalls();
        audio.clear();
    }

    static engine::Vec2 centre(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height));
    }
    void tapCell(size_t i) { tap(centre(makeup->gridCells.at(i))); }
    // Moves the grid's content so that the cell's centre is in the middle of the visible band.
    void scrollToCell(size_t i) {
        engine::ScrollView* view = makeup->gridScrollView;
        const float band = view->viewRectInWorld().center().y;
        const engine::Vec2 offset = view->getContentOffset();
        view->setContentOffset(
            engine::Vec2(offset.x, offset.y + band - centre(makeup->gridCells[i]).y));
    }

    // Fractions of the scene size.
    engine::Vec2 at(float fx, float fy) const {
        return engine::Vec2(fx * makeup->sceneSize.width, fy * makeup->sceneSize.height);
    }

    // A blush or eye shadow chosen from the first cell, its brush in hand.
    void takeBrush(MakeupMode mode) {
        if (mode == MakeupEyeShadow)
            makeup->onButtonEyeShadowClick(nullptr);
        else
            makeup->onButtonBlushOnClick(nullptr);
        clock.advanceSeconds(1.4);
        tapCell(0);
        down(centre(brush()));
    }
    engine::Sprite* brush() const {
        return makeup->makeupMode == MakeupEyeShadow ? makeup->eyeshadowBrush : makeup->blushBrush;
    }
    engine::Sprite* colour() const {
        return makeup->makeupMode == MakeupEyeShadow ? makeup->eyeshadeSprite : makeup->blushSprite;
    }
    // A brush centre whose box overlaps the colour on the face, nudged by one point per step so
    // that every event is a real move.
    engine::Vec2 overColour(int step) const {
        const engine::Vec2 c = colour()->boundingBox().center();
        return c + engine::Vec2(static_cast<float>(step % 2), 0);
    }

    std::vector<std::string> takeCalls() {
        engine::MainThreadQueue::instance().drain();
        return takeHostCalls();
    }
    static std::string event(const std::string& label) {
        return "GASendEvent(\"Engagement\", \"Button\", \"" + label + "\")";
    }
    static size_t count(const std::vector<std::string>& calls, const std::string& call) {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }
    size_t plays(const std::string& prefix) const {
        return static_cast<size_t>(std::count_if(audio.begin(), audio.end(), [&](const auto& e) {
            return e.op == engine::AudioOp::PlayEffect && e.path.rfind(prefix, 0) == 0;
        }));
    }

    testsupport::GameClock clock;
    engine::RefPtr<MakeupScene> makeup;
    std::vector<engine::AudioEvent> audio;
    std::vector<std::string> messageBoxes;
};
