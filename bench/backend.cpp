// The backend client: parsing the packaged sample answer with the sort (target below 50 µs per
// answer), the worst answer the caps allow (parsed, the games sorted, the ad layer configured
// and sorted from it), and the whole path from the request to the delivery of both parts against
// the stand-in backend on 127.0.0.1; and the frames of the worst capped answer with 64 large icons.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <jansson.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "SceneBench.h"
#include "StandInBackend.h"
#include "ads/BrivoAdServiceX.h"
#include "assets/PngWriter.h"
#include "assets/TextureCache.h"
#include "backend/BrivoHTTPServiceX.h"
#include "backend/CrossPromoX.h"
#include "backend/FileOperation.h"
#include "backend/PlayGameScene.h"
#include "config/GameConfig.h"
#include "core/AutoreleasePool.h"
#include "core/Log.h"
#include "core/MainThreadQueue.h"
#include "core/RefPtr.h"
#include "host/ShippedStandIn.h"
#include "platform/FileUtils.h"
#include "platform/HttpClient.h"

namespace {

class CountingDelegate : public BrivoServiceDelegate {
public:
    void onCrossPromoResponse(const CrossPromoList*, bool) override { ++promos; }
    void onAdMediationResponse(const AdPlacementDictionary*) override { ++ads; }
    int ads = 0, promos = 0;
};

std::string sampleText() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceDirectory("Images");
    files->addSearchPath(GLAMZY_RESOURCE_DIR);
    return FileOperation::readSample();
}

// Logging is the sink's cost, not the parser's: a sink that drops the lines.
struct QuietLog {
    QuietLog() {
        engine::setLogSink([](const std::string&) {});
    }
    ~QuietLog() { engine::setLogSink(nullptr); }
};

void BM_ParseSampleResponse(benchmark::State& state) {
    QuietLog quiet;
    const std::string text = sampleText();
    if (text.empty()) {
        state.SkipWithError("no SampleJson.txt in the resource pack");
        return;
    }
    CountingDelegate delegate;
    engine::RefPtr<BrivoHTTPServiceX> service = BrivoHTTPServiceX::create(&delegate);
    for (auto _ : state) {
        service->parseResponseFromFile(text, BrivoHTTPServiceX::kAllParts);
        benchmark::DoNotOptimize(service->getCrossPromoList().data());
        engine::AutoreleasePool::instance().drain();
    }
    if (delegate.ads != delegate.promos) state.SkipWithError("parts delivered unevenly");
    // The time column is the time per answer.
    state.counters["target_us"] = 50;
    state.SetLabel(std::to_string(service->getCrossPromoList().size()) + " games");
}
BENCHMARK(BM_ParseSampleResponse)->Unit(benchmark::kMicrosecond);

// The longest answer the caps let through: 64 games and 64 placements of 32 networks, every
// list in falling priority so that each sort swaps as often as it can. Game g's icon is at
// `iconBase` + g + ".png".
std::string cappedAnswer(const std::string& iconBase = "https://cdn.example/i") {
    std::string text = R"({"crossPromoMode": false, "adPlacementPriorities": [)";
    for (int p = 0; p < GameConfig::kMostAdPlacements; ++p) {
        text += std::string(p ? "," : "") + R"({"adPlacementTag": ")" +
                (p < 3 ? std::string(p == 0   ? "at_launch"
                                     : p == 1 ? "at_mid"
                                              : "at_end")
                       : "tag" + std::to_string(p)) +
                R"(", "adPriorities": [)";
        for (int n = 0; n < GameConfig::kMostNetworksPerPlacement; ++n)
            text += std::string(n ? "," : "") + R"({"adNetworkName": ")" +
                    (n % 2 ? "ADMOB" : "CHARTBOOST") + R"(", "adTypeTag": ")" +
                    (n % 3 ? "Interstitial" : "Banner") + R"(", "priority": )" +
                    std::to_string(GameConfig::kMostNetworksPerPlacement - n) + "}";
        text += "]}";
    }
    text += R"(], "crossPromo": {"crossPromoDetails": [)";
    for (int g = 0; g < GameConfig::kMostPromotedGames; ++g)
        text +=
            std::string(g ? "," : "") + R"({"priority": )" +
            std::to_string(GameConfig::kMostPromotedGames - g) +
            R"(, "gameImpl": {"gameImplementationName": "Game)" + std::to_string(g) +
            R"(", "icon": ")" + iconBase + std::to_string(g) +
            R"(.png", "link": "market://details?id=org.example.g", "gameImplementationKey": "k", "packageName": "org.example.g"}})";
    return text + "]}}";
}

// As the game manager does: the placements go on to the ad layer, which sorts its groups.
class ConfiguringDelegate : public CountingDelegate {
public:
    void onAdMediationResponse(const AdPlacementDictionary* placements) override {
        CountingDelegate::onAdMediationResponse(placements);
        BrivoAdServiceX::sharedBrivoAdServiceX()->configureDictionary(placements);
    }
};

void BM_ParseCappedAnswer(benchmark::State& state) {
    size_t lines = 0;
    engine::setLogSink([&lines](const std::string&) { ++lines; });
    const std::string text = cappedAnswer();
    ConfiguringDelegate delegate;
    engine::RefPtr<BrivoHTTPServiceX> service = BrivoHTTPServiceX::create(&delegate);
    for (auto _ : state) {
        service->parseResponseFromFile(text, BrivoHTTPServiceX::kAllParts);
        benchmark::DoNotOptimize(service->getCrossPromoList().data());
        engine::AutoreleasePool::instance().drain();
    }
    engine::setLogSink(nullptr);
    if (service->getCrossPromoList().size() != size_t(GameConfig::kMostPromotedGames))
        state.SkipWithError("the capped answer did not parse whole");
    state.counters["log_lines"] =
        benchmark::Counter(static_cast<double>(lines) / static_cast<double>(state.iterations()));
    state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_ParseCappedAnswer)->Unit(benchmark::kMillisecond);

// The floor under the parse above: jansson reading the same text, nothing else.
void BM_SampleJsonLoadOnly(benchmark::State& state) {
    const std::string text = sampleText();
    for (auto _ : state) {
        json_t* root = json_loadb(text.data(), text.size(), 0, nullptr);
        benchmark::DoNotOptimize(root);
        json_decref(root);
    }
}
BENCHMARK(BM_SampleJsonLoadOnly)->Unit(benchmark::kMicrosecond);

void BM_SortPriorities(benchmark::State& state) {
    QuietLog quiet;
    CrossPromoList games;
    for (int i = 0; i < 10; ++i)
        games.push_back(CrossPromo::create((i * 7) % 10, "g", "", "", "", "", ""));
    for (auto _ : state) {
        CrossPromoList copy = games;
        BrivoHTTPServiceX::sortPriorities(copy);
        benchmark::DoNotOptimize(copy.data());
    }
    engine::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_SortPriorities)->Unit(benchmark::kMicrosecond);

// From the call that starts the request to the second delivered part, on a drained main queue.
void BM_LaunchToDelivery(benchmark::State& state) {
    QuietLog quiet;
    standin::StandInBackend::Options options = shippedStandIn();
    options.gameKey = "bench-key";
    standin::StandInBackend backend(options);
    if (backend.start() <= 0) {
        state.SkipWithError("the stand-in backend did not start");
        return;
    }
    char dir[] = "/tmp/glamzy-bench-XXXXXX";
    engine::FileUtils::getInstance()->setWritablePath(std::string(mkdtemp(dir)) + "/");
    for (auto _ : state) {
        CountingDelegate delegate;
        engine::RefPtr<BrivoHTTPServiceX> service = BrivoHTTPServiceX::create(&delegate);
        service->setNetworkStatusSource([] { return 2; });
        service->setURL(backend.baseUrl());
        service->makeGameImplementationCall("bench-key", "", "");
        while (delegate.ads == 0 || delegate.promos == 0)
            engine::MainThreadQueue::instance().drain();
        state.PauseTiming();
        while (service->iconDownloadsPending() > 0)
            engine::MainThreadQueue::instance().drain();
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    engine::HttpClient::getInstance()->shutdown();
    engine::MainThreadQueue::instance().drain();
    backend.stop();
    std::system((std::string("rm -rf ") + dir).c_str());
}
BENCHMARK(BM_LaunchToDelivery)->Unit(benchmark::kMillisecond)->UseRealTime();

// An offline launch whose cache is an answer of 1 MiB repeating the token: the cache is logged
// with the secrets taken out, in one pass, and cut to its head (it took 1.5 s a launch when every
// occurrence was replaced in place).
void BM_OfflineLaunchWithATokenRepeatingCache(benchmark::State& state) {
    size_t longest = 0;
    engine::setLogSink(
        [&longest](const std::string& line) { longest = std::max(longest, line.size()); });
    const std::string token = "ya29.secret-token";
    std::string text = sampleText();
    std::string padding;
    while (text.size() + padding.size() + 64 < GameConfig::kMostAnswerBytes)
        padding += token + " ";
    text.insert(1, "\"padding\": \"" + padding + "\", ");
    char dir[] = "/tmp/glamzy-bench-XXXXXX";
    engine::FileUtils::getInstance()->setWritablePath(std::string(mkdtemp(dir)) + "/");
    FileOperation::saveToFile(text);
    for (auto _ : state) {
        CountingDelegate delegate;
        engine::RefPtr<BrivoHTTPServiceX> service = BrivoHTTPServiceX::create(&delegate);
        service->setNetworkStatusSource([] { return 0; });
        service->makeGameImplementationCall("bench-key", "kid@example.com", token);
        if (delegate.ads == 0 || delegate.promos == 0) state.SkipWithError("no delivery");
        engine::AutoreleasePool::instance().drain();
    }
    engine::setLogSink(nullptr);
    std::system((std::string("rm -rf ") + dir).c_str());
    state.counters["longest_log_line"] = static_cast<double>(longest);
    state.SetLabel(std::to_string(text.size()) + " bytes of cache");
}
BENCHMARK(BM_OfflineLaunchWithATokenRepeatingCache)->Unit(benchmark::kMillisecond);

// A 512 x 512 icon near the 512 KiB cap (a pattern with three noisy bits a channel), different for
// each seed.
std::string largeIcon(int seed) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_RGBA32);
    uint32_t noise = 2463534242u + static_cast<uint32_t>(seed);
    for (int y = 0; y < 512; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < 512; ++x) {
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            Uint8* p = row + 4 * x;
            p[0] = Uint8(((x ^ y) + seed) & 0xf8) | (noise & 7);
            p[1] = Uint8((x * y >> 6) & 0xf8) | (noise >> 4 & 7);
            p[2] = Uint8((y + 3 * seed) & 0xf8) | (noise >> 8 & 7);
            p[3] = 255;
        }
    }
    std::vector<unsigned char> png;
    engine::encodePng(surface, png);
    SDL_FreeSurface(surface);
    return std::string(png.begin(), png.end());
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// This thread's processor time: what a frame costs whatever else the machine runs.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

// The slowest of a run of frames, by the wall clock and by this thread's processor time.
struct WorstFrame {
    double wallMs = 0, cpuMs = 0;
    template <typename Frame> void time(Frame frame) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMs();
        frame();
        wallMs = std::max(wallMs, millisecondsSince(start));
        cpuMs = std::max(cpuMs, threadCpuMs() - cpuStart);
    }
};

engine::Scene* playGameWithBuiltInList() {
    return PlayGameScene::scene(engine::Scene::create(), CrossPromoX::getGameItemsFromLocal());
}

// The worst capped answer, its 64 games each with a 512 x 512 icon: every frame of the play-game
// screen (drawn offscreen) from the request until the last icon is saved, and the next launch's
// first frame of the play-game screen built from the saved icons. Target: 50 ms for each frame;
// before the icons were saved off the main thread one frame held them all (3.8-4.6 s).
void BM_CappedAnswerWithLargeIconsFrames(benchmark::State& state) {
    QuietLog quiet;
    char dir[] = "/tmp/glamzy-bench-XXXXXX";
    const std::string root = std::string(mkdtemp(dir)) + "/";
    std::system(("mkdir -p " + root + "icons " + root + "data").c_str());
    size_t largest = 0;
    for (int g = 0; g < GameConfig::kMostPromotedGames; ++g) {
        const std::string icon = largeIcon(g);
        largest = std::max(largest, icon.size());
        FILE* file = std::fopen((root + "icons/i" + std::to_string(g) + ".png").c_str(), "wb");
        std::fwrite(icon.data(), 1, icon.size(), file);
        std::fclose(file);
    }
    standin::StandInBackend::Options options;
    options.response = cappedAnswer("{base}/icons/i");
    options.iconDir = root + "icons";
    options.gameKey = "bench-key";
    standin::StandInBackend backend(options);
    if (backend.start() <= 0) {
        state.SkipWithError("the stand-in backend did not start");
        return;
    }
    WorstFrame answerFrames, nextLaunchFirst, nextLaunchLater;
    double checkMs = 0, buildMs = 0;
    size_t frames = 0;
    bool iconsSaved = true;
    for (auto _ : state) {
        SceneBench<PlayGameScene> screen(true, &playGameWithBuiltInList);
        screen.frames(3);
        engine::FileUtils::getInstance()->setWritablePath(root + "data/");
        CountingDelegate delegate;
        engine::RefPtr<BrivoHTTPServiceX> service = BrivoHTTPServiceX::create(&delegate);
        service->setNetworkStatusSource([] { return 2; });
        service->setURL(backend.baseUrl());
        service->makeGameImplementationCall("bench-key", "", "");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        do {
            answerFrames.time([&] { screen.frame(); });
            ++frames;
        } while ((delegate.promos == 0 || service->iconDownloadsPending() > 0) &&
                 std::chrono::steady_clock::now() < deadline);
        // The next launch, offline: the list from the cache, the icons from disk; the screen's
        // own images and fonts the loading scene had seconds to get ready.
        engine::TextureCache* textures = engine::TextureCache::getInstance();
        textures->removeAllTextures();
        textures->preloadImages(PlayGameScene::images());
        textures->waitForPreloads();
        PlayGameScene::openFonts();
        CrossPromoX* promo = CrossPromoX::sharedCrossPromoX();
        bool usable = false;
        nextLaunchFirst.time([&] {
            const auto start = std::chrono::steady_clock::now();
            promo->CPX_setGamesItemsOnResponse(service->getCrossPromoList());
            usable = promo->getGameItemsFromServer() != nullptr;
            checkMs += millisecondsSince(start);
            engine::Director::getInstance()->replaceScene(
                promo->CPX_showPlayGameSceneFromServer(engine::Scene::create()));
            buildMs += millisecondsSince(start);
            screen.frame();
        });
        // The icons out of view follow in the next frames.
        for (int later = 0; later < 60; ++later)
            nextLaunchLater.time([&] { screen.frame(); });
        iconsSaved = iconsSaved && usable && promo->playGameSource == "server";
    }
    backend.stop();
    std::system(("rm -rf " + root).c_str());
    if (!iconsSaved) state.SkipWithError("the icons were not all saved");
    state.counters["worst_answer_frame_ms"] = answerFrames.wallMs;
    state.counters["worst_answer_frame_cpu_ms"] = answerFrames.cpuMs;
    state.counters["next_launch_first_frame_ms"] = nextLaunchFirst.wallMs;
    state.counters["next_launch_first_frame_cpu_ms"] = nextLaunchFirst.cpuMs;
    state.counters["next_launch_later_frames_ms"] = nextLaunchLater.wallMs;
    state.counters["next_launch_later_frames_cpu_ms"] = nextLaunchLater.cpuMs;
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["largest_icon_kib"] = static_cast<double>(largest) / 1024;
    state.counters["target_ms"] = 50;
    const double runs = static_cast<double>(state.iterations());
    state.counters["icon_check_ms"] = checkMs / runs;
    state.counters["check_and_build_ms"] = buildMs / runs;
}
BENCHMARK(BM_CappedAnswerWithLargeIconsFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
