// The end game scene drawn offscreen at 768x1024 with one item of every kind on the character:
// its busiest frame (the picture frame popping in, turned and growing, under the camera flash,
// with the celebration's particles) and a settled frame.
#include <benchmark/benchmark.h>

#include "DrawRulesOff.h"
#include "EndGameScene.h"
#include "SceneBench.h"
#include "core/Node.h"
#include "nodes/Sprite.h"
#include "support/EveryItemChosen.h"

using namespace engine;

namespace {

// The scene for a player with one item of every kind.
Scene* sceneWithEverything() {
    testsupport::chooseEveryItem();
    return EndGameScene::scene();
}

class EndGame : public SceneBench<EndGameScene> {
public:
    EndGame() : SceneBench(true, &sceneWithEverything) {
        frames(95); // the frame, its buttons, the particles and the flash have come
    }
    Node* child(const char* name) const { return layer->background->getChildByName(name); }
};

// The pop-in held where it costs most: the frame grown to its full size and still turned by 10
// degrees, the flash at half strength, the particles emitting for as long as the benchmark runs.
void BM_EndGameBusiestFrame(benchmark::State& state) {
    const DrawRulesOff rules(state, state.range(0));
    EndGame scene;
    Node* frame = scene.child("frame");
    Node* flash = scene.layer->getChildByName("cameraFlash");
    if (!frame || !flash) {
        state.SkipWithError("the frame or the flash did not come");
        return;
    }
    frame->stopAllActions();
    frame->setScale(1);
    frame->setRotation(10);
    flash->stopAllActions();
    flash->setOpacity(128);
    forEachParticleSystem(scene.layer, [](ParticleSystemQuad* system) { system->setDuration(-1); });
    scene.frames(240); // the emitters fill up and every texture is uploaded
    for (auto _ : state)
        scene.frame();
    state.counters["particles"] = particleCount(scene.layer);
    state.counters["draw_calls"] = scene.renderer->drawCallCount();
}
BENCHMARK(BM_EndGameBusiestFrame)->Apply(eachRuleOff)->Unit(benchmark::kMillisecond);

// After the photo: the frame in place, the buttons pulsing, the character blinking.
void BM_EndGameSettledFrame(benchmark::State& state) {
    EndGame scene;
    scene.frames(240);
    for (auto _ : state)
        scene.frame();
    state.counters["particles"] = particleCount(scene.layer);
    state.counters["draw_calls"] = scene.renderer->drawCallCount();
}
BENCHMARK(BM_EndGameSettledFrame)->Unit(benchmark::kMillisecond);

} // namespace
