#pragma once

// A game screen for the game benchmarks: the generated pack, the 768x1024 design screen at scale
// 1, the player's first character, and, when asked, an offscreen renderer behind the director.

#include <cstdlib>
#include <functional>
#include <memory>

#include "GameManager.h"
#include "Player.h"
#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "core/RefPtr.h"
#include "core/Scene.h"
#include "input/TouchDispatcher.h"
#include "nodes/ParticleSystemQuad.h"
#include "platform/FileUtils.h"
#include "render/Renderer.h"

// Every particle system in the subtree, depth first.
inline void forEachParticleSystem(engine::Node* node,
                                  const std::function<void(engine::ParticleSystemQuad*)>& visit) {
    if (auto* system = dynamic_cast<engine::ParticleSystemQuad*>(node)) visit(system);
    for (engine::Node* child : node->getChildren())
        forEachParticleSystem(child, visit);
}

// Particles alive in the subtree.
inline int particleCount(engine::Node* node) {
    int particles = 0;
    forEachParticleSystem(node, [&](engine::ParticleSystemQuad* system) {
        particles += static_cast<int>(system->getParticleCount());
    });
    return particles;
}

template <typename Layer> class SceneBench {
public:
    static constexpr int kWidth = 768, kHeight = 1024;
    static constexpr float kDt = 1.0f / 60;

    SceneBench(bool draw, engine::Scene* (*makeScene)()) {
        // Sound as the headless host plays it: SDL's dummy device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths({GLAMZY_RESOURCE_DIR});
        files->setResourceDirectory("Images");
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(engine::Size(kWidth, kHeight));
        director->setContentScaleFactor(1);
        if (draw) {
            renderer = engine::Renderer::createOffscreen(kWidth, kHeight);
            director->setRenderer(renderer.get());
        }
        engine::TouchDispatcher::getInstance()->reset();
        GameManager* game = GameManager::sharedGameManager();
        game->player->selectedCustomer = game->customersData.front();
        engine::Scene* scene = makeScene();
        director->runWithScene(scene);
        for (engine::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<Layer*>(child)) layer = found;
    }
    ~SceneBench() {
        engine::TouchDispatcher::getInstance()->reset();
        engine::Director::getInstance()->setRenderer(nullptr);
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::instance().drain();
    }

    void frame() {
        if (renderer) renderer->beginFrame();
        engine::Director::getInstance()->mainLoop(kDt);
        if (renderer) renderer->endFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // Touches at world points (the backgrounds fill the window, so background points too).
    static engine::Vec2 window(engine::Vec2 world) {
        return engine::Vec2(world.x, kHeight - world.y);
    }
    void down(engine::Vec2 p) {
        engine::TouchDispatcher::getInstance()->dispatchTouchesBegan({0}, {window(p)});
    }
    void move(engine::Vec2 p) {
        engine::TouchDispatcher::getInstance()->dispatchTouchesMoved({0}, {window(p)});
    }
    void up(engine::Vec2 p) {
        engine::TouchDispatcher::getInstance()->dispatchTouchesEnded({0}, {window(p)});
    }

    std::unique_ptr<engine::Renderer> renderer;
    engine::RefPtr<Layer> layer;
};
