// The make-up scene: a category switch (the grid emptied and rebuilt with its icons), one brush
// drag step, and the busiest frame drawn offscreen at 768x1024.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "GameManager.h"
#include "MakeupScene.h"
#include "Player.h"
#include "core/Actions.h"
#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "core/RefPtr.h"
#include "core/Scene.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/ParticleSystemQuad.h"
#include "nodes/Sprite.h"
#include "nodes/TouchDispatcher.h"
#include "platform/FileUtils.h"
#include "render/Renderer.h"

using namespace engine;

namespace {

constexpr int kWidth = 768, kHeight = 1024;
constexpr float kDt = 1.0f / 60;

// A make-up scene on the design screen, with or without a renderer behind the director. No Java
// VM: the analytics calls find no host and return at once.
class Makeup {
public:
    explicit Makeup(bool draw) {
        FileUtils* files = FileUtils::getInstance();
        files->setSearchPaths({GLAMZY_RESOURCE_DIR});
        files->setResourceDirectory("Images");
        Director* director = Director::getInstance();
        director->reset();
        director->setFrameSize(Size(kWidth, kHeight));
        director->setContentScaleFactor(1);
        if (draw) {
            renderer = Renderer::createOffscreen(kWidth, kHeight);
            director->setRenderer(renderer.get());
        }
        TouchDispatcher::getInstance()->reset();
        GameManager* game = GameManager::sharedGameManager();
        game->player->selectedCustomer = game->customersData.front();
        Scene* scene = MakeupScene::scene();
        director->runWithScene(scene);
        for (Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<MakeupScene*>(child)) makeup = layer;
        frames(130); // past the start-up: strip in, cells dropped, eyes blinking
    }
    ~Makeup() {
        TouchDispatcher::getInstance()->reset();
        Director::getInstance()->setRenderer(nullptr);
        Director::getInstance()->reset();
        AutoreleasePool::instance().drain();
    }

    void frame() {
        if (renderer) renderer->beginFrame();
        Director::getInstance()->mainLoop(kDt);
        if (renderer) renderer->endFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    static Vec2 window(Vec2 world) { return Vec2(world.x, kHeight - world.y); }
    void down(Vec2 p) { TouchDispatcher::getInstance()->dispatchTouchesBegan({0}, {window(p)}); }
    void move(Vec2 p) { TouchDispatcher::getInstance()->dispatchTouchesMoved({0}, {window(p)}); }
    void tap(Vec2 p) {
        down(p);
        TouchDispatcher::getInstance()->dispatchTouchesEnded({0}, {window(p)});
    }
    static Vec2 centre(const Node* node) {
        const Size s = node->getContentSize();
        return node->convertToWorldSpace(Vec2(0.5f * s.width, 0.5f * s.height));
    }

    std::unique_ptr<Renderer> renderer;
    RefPtr<MakeupScene> makeup;
};

void forEachParticleSystem(Node* node, const std::function<void(ParticleSystemQuad*)>& visit) {
    if (auto* system = dynamic_cast<ParticleSystemQuad*>(node)) visit(system);
    for (Node* child : node->getChildren())
        forEachParticleSystem(child, visit);
}

// Two categories in turn, each switch with the frame-end release of the cells it replaced.
void BM_MakeupCategorySwitch(benchmark::State& state) {
    Makeup scene(false);
    MakeupScene* makeup = scene.makeup.get();
    bool lipsticks = false;
    for (auto _ : state) {
        lipsticks = !lipsticks;
        if (lipsticks)
            makeup->onButtonLipstickClick(nullptr);
        else
            makeup->onButtonEaringsClick(nullptr);
        AutoreleasePool::instance().drain();
    }
    state.counters["cells"] = static_cast<double>(makeup->gridCells.size());
    if (makeup->gridCells.size() != 9) state.SkipWithError("the grid was not rebuilt");
}
BENCHMARK(BM_MakeupCategorySwitch)->Unit(benchmark::kMicrosecond);

// One move event of the blush brush over the blush; the colour is set back (outside the
// timing) before it could be done, so every timed step paints.
void BM_MakeupBrushDragStep(benchmark::State& state) {
    Makeup scene(false);
    MakeupScene* makeup = scene.makeup.get();
    scene.tap(Makeup::centre(makeup->gridCells[0]));
    scene.down(Makeup::centre(makeup->blushBrush));
    const Vec2 place = makeup->blushSprite->boundingBox().center();
    int events = 0;
    double painted = 0;
    for (auto _ : state) {
        scene.move(place + Vec2(static_cast<float>(events & 1), 0));
        if (++events % 60 == 0) {
            state.PauseTiming();
            painted += makeup->blushSprite->getOpacity() / 3;
            makeup->blushSprite->setOpacity(0);
            state.ResumeTiming();
        }
    }
    painted += makeup->blushSprite->getOpacity() / 3;
    state.counters["paints_per_event"] = events ? painted / events : 0;
}
BENCHMARK(BM_MakeupBrushDragStep)->Unit(benchmark::kMicrosecond);

// The grid dropping in over and over, sparkles on every applied item, the hair's and a brush's,
// all emitting for as long as the benchmark runs, and the eyes blinking.
void BM_MakeupBusiestFrame(benchmark::State& state) {
    Makeup scene(true);
    MakeupScene* makeup = scene.makeup.get();
    const struct {
        void (MakeupScene::*button)(Ref*);
    } items[] = {{&MakeupScene::onButtonLipstickClick}, {&MakeupScene::onButtonAccessoryOnClick},
                 {&MakeupScene::onButtonLensesClick},   {&MakeupScene::onButtonEaringsClick},
                 {&MakeupScene::onButtonHairOnClick},   {&MakeupScene::onButtonBlushOnClick}};
    for (const auto& item : items) {
        (makeup->*item.button)(nullptr);
        scene.frames(80);
        scene.tap(Makeup::centre(makeup->gridCells[1]));
    }
    makeup->onButtonEyeShadowClick(nullptr); // its grid drops in while the frames are timed
    Menu* grid = makeup->gridMenu;
    grid->stopAllActions();
    const Vec2 drop(0, 1500);
    grid->setPosition(drop);
    grid->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(1.3f, Vec2() - drop), MoveBy::create(0, drop)})));
    scene.frame();
    forEachParticleSystem(makeup, [](ParticleSystemQuad* system) { system->setDuration(-1); });
    scene.frames(240); // the emitters fill up and every texture is uploaded
    for (auto _ : state)
        scene.frame();
    int particles = 0;
    forEachParticleSystem(makeup, [&](ParticleSystemQuad* system) {
        particles += static_cast<int>(system->getParticleCount());
    });
    state.counters["particles"] = particles;
    state.counters["draw_calls"] = scene.renderer->drawCallCount();
}
BENCHMARK(BM_MakeupBusiestFrame)->Unit(benchmark::kMillisecond);

// The same scene with nothing moving but the blink, for comparison.
void BM_MakeupQuietFrame(benchmark::State& state) {
    Makeup scene(true);
    scene.frames(120);
    for (auto _ : state)
        scene.frame();
    state.counters["draw_calls"] = scene.renderer->drawCallCount();
}
BENCHMARK(BM_MakeupQuietFrame)->Unit(benchmark::kMillisecond);

} // namespace
