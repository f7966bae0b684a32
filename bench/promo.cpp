// The start-up screens drawn offscreen at 768x1024: the loading splash with its turning circle,
// and the play-game screen with the packaged list's icons, each once it has settled.
#include <benchmark/benchmark.h>

#include "SceneBench.h"
#include "backend/CrossPromoX.h"
#include "backend/LoadingScene.h"
#include "backend/PlayGameScene.h"

using namespace engine;

namespace {

Scene* loadingScene() {
    return CrossPromoX::sharedCrossPromoX()->CPX_showLoadingScene(Scene::create());
}

Scene* playGameScene() {
    return PlayGameScene::scene(Scene::create(), CrossPromoX::getGameItemsFromLocal());
}

template <typename Layer> void settledFrames(benchmark::State& state, Scene* (*make)()) {
    SceneBench<Layer> scene(true, make);
    scene.frames(30); // every texture uploaded
    for (auto _ : state)
        scene.frame();
    state.counters["draw_calls"] = scene.renderer->drawCallCount();
}
// Without network the splash leaves after 3 s: 150 frames stay within them.
void BM_LoadingSplashFrame(benchmark::State& state) {
    settledFrames<LoadingScene>(state, &loadingScene);
}
BENCHMARK(BM_LoadingSplashFrame)->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_PlayGameFrame(benchmark::State& state) {
    settledFrames<PlayGameScene>(state, &playGameScene);
}
BENCHMARK(BM_PlayGameFrame)->Unit(benchmark::kMillisecond);

} // namespace
