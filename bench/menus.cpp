// The main menu and the character selection, drawn offscreen at 768x1024: a frame once their
// entrance has played (the menu's particles full, the privacy notice down, the cards in).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "CharacterSelectionScene.h"
#include "DrawRulesOff.h"
#include "MainMenuScene.h"
#include "SceneBench.h"
#include "platform/FileUtils.h"

namespace {

// The settings store writes into a directory of its own, not the user's.
void useTemporarySettings() {
    static std::string dir = [] {
        char pattern[] = "/tmp/glamzy-bench-menus-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    engine::FileUtils::getInstance()->setWritablePath(dir);
}

template <typename Layer> void BM_SettledFrame(benchmark::State& state) {
    useTemporarySettings();
    const DrawRulesOff rules(state, state.range(0));
    SceneBench<Layer> scene(true, &Layer::scene);
    scene.frames(240);
    for (auto _ : state)
        scene.frame();
    state.counters["draw_calls"] = scene.renderer->drawCallCount();
}
BENCHMARK_TEMPLATE(BM_SettledFrame, MainMenuScene)
    ->Apply(eachRuleOff)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SettledFrame, CharacterSelectionScene)
    ->Apply(eachRuleOff)
    ->Unit(benchmark::kMillisecond);

// The selection's first second, cards sliding in, as one frame after another from a fresh scene.
void BM_CharacterSelectionEntranceFrame(benchmark::State& state) {
    useTemporarySettings();
    std::unique_ptr<SceneBench<CharacterSelectionScene>> scene;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0) {
            state.PauseTiming();
            scene.reset();
            scene = std::make_unique<SceneBench<CharacterSelectionScene>>(
                true, &CharacterSelectionScene::scene);
            scene->frame(); // the scene enters
            state.ResumeTiming();
        }
        scene->frame();
    }
}
BENCHMARK(BM_CharacterSelectionEntranceFrame)->Unit(benchmark::kMillisecond);

} // namespace
