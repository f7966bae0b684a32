// Word wrap of the privacy notice's text in its box (576 pixels at 20 pixels, in the pack's Arial),
// as the notice's first frame lays it out: from a font that has measured nothing, again once it
// has, and measuring the line again with each word as wrapping did before widths were kept.
#include <benchmark/benchmark.h>

#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "assets/Font.h"
#include "platform/FileUtils.h"
#include "privacy/BrivoPrivacyPolicyX.h"
#include "support/GreedyWrap.h"

namespace {

constexpr int kBoxWidth = 576;
constexpr int kSize = 20;

std::string noticeFontFile() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({GLAMZY_RESOURCE_DIR});
    files->setResourceDirectory("Images");
    if (!TTF_WasInit()) TTF_Init();
    return engine::Font::resolveFile("Arial");
}

// A font of its own each time: the glyphs and widths it loads are part of a first layout.
void BM_NoticeWrapFirstLayout(benchmark::State& state) {
    const std::string file = noticeFontFile();
    const std::string text = BrivoPrivacyPolicyX::policyText();
    size_t lines = 0, measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto font = std::make_unique<engine::Font>(TTF_OpenFont(file.c_str(), kSize), file, kSize);
        state.ResumeTiming();
        lines = font->layout(text, kBoxWidth).lines.size();
        measured = font->measurements();
        state.PauseTiming();
        font.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = double(lines);
    state.counters["measurements"] = double(measured);
}
BENCHMARK(BM_NoticeWrapFirstLayout)->Unit(benchmark::kMicrosecond);

void BM_NoticeWrapAgain(benchmark::State& state) {
    const std::string file = noticeFontFile();
    const std::string text = BrivoPrivacyPolicyX::policyText();
    engine::Font font(TTF_OpenFont(file.c_str(), kSize), file, kSize);
    font.layout(text, kBoxWidth);
    for (auto _ : state)
        benchmark::DoNotOptimize(font.layout(text, kBoxWidth));
}
BENCHMARK(BM_NoticeWrapAgain)->Unit(benchmark::kMicrosecond);

void BM_NoticeWrapWordAfterWord(benchmark::State& state) {
    const std::string file = noticeFontFile();
    const std::string text = BrivoPrivacyPolicyX::policyText();
    int measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TTF_Font* font = TTF_OpenFont(file.c_str(), kSize);
        state.ResumeTiming();
        measured = greedywrap::wrap(font, text, kBoxWidth).measurements;
        state.PauseTiming();
        TTF_CloseFont(font);
        state.ResumeTiming();
    }
    state.counters["measurements"] = double(measured);
}
BENCHMARK(BM_NoticeWrapWordAfterWord)->Unit(benchmark::kMicrosecond);

} // namespace
