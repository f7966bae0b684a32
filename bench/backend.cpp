// The backend client: parsing the packaged sample answer with the sort (target below 50 µs per
// answer), and the whole path from the request to the delivery of both parts against the
// stand-in backend on 127.0.0.1.
#include <benchmark/benchmark.h>
#include <jansson.h>

#include <cstdlib>
#include <string>

#include "StandInBackend.h"
#include "backend/BrivoHTTPServiceX.h"
#include "backend/FileOperation.h"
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
