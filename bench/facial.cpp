// The facial scene: a frame at its busiest, drawn offscreen at 768x1024, and one drag event of
// each treatment's tool.
#include <benchmark/benchmark.h>

#include "DrawRulesOff.h"
#include "SceneBench.h"
#include "SoapScene.h"
#include "nodes/MenuItem.h"
#include "nodes/ParticleSystemQuad.h"
#include "nodes/Sprite.h"

using namespace engine;

namespace {

// A facial scene on the design screen, with or without a renderer behind the director.
class Spa : public SceneBench<SoapScene> {
public:
    explicit Spa(bool draw) : SceneBench(draw, &SoapScene::scene), spa(layer.get()) {
        frames(100); // past the start-up wait: touches on, bar in
    }

    // Sets a treatment up the way the previous step's exit would and lets its tools grow in.
    void enter(SpaMode mode) {
        spa->mode = mode;
        spa->getMode();
        frames(80);
        if (mode == ModeCream) spa->creamBottleCallBack(nullptr);
    }
    Node* tool() const {
        switch (spa->mode) {
        case ModeMaskApply:
            return spa->maskBrush;
        case ModePimples:
            return spa->popper;
        case ModeCream:
            return spa->creamBlob;
        default:
            return spa->shower;
        }
    }

    Vec2 at(float fx, float fy) const {
        return Vec2(fx * spa->sceneSize.width, fy * spa->sceneSize.height);
    }

    SoapScene* spa;
};

// The shower step with the finger off: the still layout alone, for comparison.
void BM_FacialQuietFrame(benchmark::State& state) {
    Spa scene(true);
    scene.frames(120);
    for (auto _ : state)
        scene.frame();
    state.counters["draw_calls"] = scene.renderer->drawCallCount();
}
BENCHMARK(BM_FacialQuietFrame)->Unit(benchmark::kMillisecond);

// What runs on top of the layout; the game shows them one at a time, the busiest frame all at
// once, each emitting for as long as the benchmark runs.
enum Effects { kSpray = 1, kSteam = 2, kSparkles = 4, kAll = 7 };

void BM_FacialBusiestFrame(benchmark::State& state) {
    const auto effects = static_cast<int>(state.range(0));
    const DrawRulesOff rules(state, state.range(1));
    Spa scene(true);
    SoapScene* spa = scene.spa;
    if (effects & kSpray) {
        scene.down(spa->shower->boundingBox().center());
        scene.move(scene.at(0.5f, 0.7f)); // above the wash zone: nothing washes
    }
    if (effects & kSteam) spa->steamParticals();
    if (effects & kSparkles) {
        for (Node* node : {static_cast<Node*>(spa->shower), static_cast<Node*>(spa->face),
                           static_cast<Node*>(spa->steamer), static_cast<Node*>(spa->maskBowl)})
            spa->addShimmerParticle(node);
    }
    scene.frame();
    forEachParticleSystem(spa, [](ParticleSystemQuad* system) { system->setDuration(-1); });
    scene.frames(240); // the emitters fill up and every texture is uploaded
    for (auto _ : state)
        scene.frame();
    state.counters["particles"] = particleCount(spa);
    state.counters["draw_calls"] = scene.renderer->drawCallCount();
}
// All the effects with each rule off in turn; each effect alone with every rule.
void everyRuleOffForAll(benchmark::internal::Benchmark* b) {
    b->ArgNames({"effects", "off"});
    for (int off = kNoRuleOff; off < kRuleOffCount; ++off)
        b->Args({kAll, off});
    for (int effects : {kSpray, kSteam, kSparkles})
        b->Args({effects, kNoRuleOff});
}
BENCHMARK(BM_FacialBusiestFrame)->Apply(everyRuleOffForAll)->Unit(benchmark::kMillisecond);

// One move event of the held tool over its target, so every hit test of the mode runs. The
// treatment is set back (outside the timing) before it could end the mode.
void BM_FacialDragEvent(benchmark::State& state) {
    const auto mode = static_cast<SpaMode>(state.range(0));
    Spa scene(false);
    SoapScene* spa = scene.spa;
    if (mode != ModeShower) scene.enter(mode);
    scene.down(scene.tool()->boundingBox().center());
    // Where the tool works: over the wash zone, the brush tip and the blob on the mask; the
    // popper's tip between the cheeks, so all six pimples are tested and none pops.
    const Vec2 place = mode == ModePimples     ? scene.at(0.5f, 0.45f)
                       : mode == ModeMaskApply ? scene.at(0.55f, 0.62f)
                                               : scene.at(0.5f, 0.55f);
    if (mode == ModeMaskWash) spa->mask->setOpacity(255);
    // Treatment steps done (opacity steps washed off, strokes painted), to show that every
    // timed event does the mode's work.
    auto done = [&] {
        switch (mode) {
        case ModeShower:
            return (255 - spa->dirt->getOpacity()) / 3;
        case ModeMaskWash:
            return (255 - spa->mask->getOpacity()) / 3;
        case ModeMaskApply:
            return spa->maskStrokes;
        case ModeCream:
            return spa->creamStrokes;
        default:
            return 0;
        }
    };
    int events = 0;
    double work = 0;
    for (auto _ : state) {
        scene.move(place + Vec2(static_cast<float>(events & 1), 0));
        if (++events % 60 == 0) {
            state.PauseTiming();
            work += done();
            spa->maskStrokes = 0;
            spa->creamStrokes = 0;
            if (spa->dirt) spa->dirt->setOpacity(255);
            if (mode == ModeMaskWash) spa->mask->setOpacity(255);
            state.ResumeTiming();
        }
    }
    work += done();
    state.counters["steps_per_event"] = events ? work / events : 0;
    if (spa->mode != mode) state.SkipWithError("the treatment ended during the run");
}
BENCHMARK(BM_FacialDragEvent)
    ->ArgName("mode")
    ->Arg(ModeShower)
    ->Arg(ModeMaskApply)
    ->Arg(ModeMaskWash)
    ->Arg(ModePimples)
    ->Arg(ModeCream)
    ->Unit(benchmark::kMicrosecond);

} // namespace
