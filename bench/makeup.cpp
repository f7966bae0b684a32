// The make-up scene: a category switch (the grid emptied and rebuilt with its icons), one brush
// drag step, and the busiest frame drawn offscreen at 768x1024. Targets: a switch at most 2 ms, a
// drag step at most 20 us, the busiest frame at most 4 ms.
#include <benchmark/benchmark.h>

#include "DrawRulesOff.h"
#include "MakeupScene.h"
#include "SceneBench.h"
#include "core/Actions.h"
#include "core/AutoreleasePool.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/ParticleSystemQuad.h"
#include "nodes/Sprite.h"

using namespace engine;

namespace {

// A make-up scene past its start-up (strip in, cells dropped, eyes blinking). No Java VM: the
// analytics calls find no host and return at once.
class Makeup : public SceneBench<MakeupScene> {
public:
    explicit Makeup(bool draw) : SceneBench(draw, &MakeupScene::scene), makeup(layer.get()) {
        frames(130);
    }
    void tap(Vec2 p) {
        down(p);
        up(p);
    }
    static Vec2 centre(const Node* node) {
        const Size s = node->getContentSize();
        return node->convertToWorldSpace(Vec2(0.5f * s.width, 0.5f * s.height));
    }

    MakeupScene* makeup;
};

// Two categories in turn, each switch with the frame-end release of the cells it replaced.
void BM_MakeupCategorySwitch(benchmark::State& state) {
    Makeup scene(false);
    MakeupScene* makeup = scene.makeup;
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
    MakeupScene* makeup = scene.makeup;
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
    const DrawRulesOff rules(state, state.range(0));
    Makeup scene(true);
    MakeupScene* makeup = scene.makeup;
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
    state.counters["particles"] = particleCount(makeup);
    state.counters["draw_calls"] = scene.renderer->drawCallCount();
}
BENCHMARK(BM_MakeupBusiestFrame)->Apply(eachRuleOff)->Unit(benchmark::kMillisecond);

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
