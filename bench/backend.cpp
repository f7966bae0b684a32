// The backend client: parsing the packaged sample answer with the sort (target below 50 µs per
// answer), the worst answer the caps allow (parsed, the games sorted, the ad layer configured
// and sorted from it), and the whole path from the request to the delivery of both parts against
// the stand-in backend on 127.0.0.1.
#include <benchmark/benchmark.h>
#include <jansson.h>

#include <cstdlib>
#include <string>

#include "StandInBackend.h"
#include "ads/BrivoAdServiceX.h"
#include "backend/BrivoHTTPServiceX.h"
#include "backend/FileOperation.h"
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
// list in falling priority so that each sort swaps as often as it can.
std::string cappedAnswer() {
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
            R"(", "icon": "https://cdn.example/i.png", "link": "market://details?id=org.example.g", "gameImplementationKey": "k", "packageName": "org.example.g"}})";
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

} // namespace
