// The guided monkey over the game with drawing off: what one event costs (target: 1 ms on
// average), the host's start-up and the JVM included, as the soak runs it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kEvents = 20000;

// Runs the host program; false when it does not end cleanly.
bool runMonkey(int seed, const std::string& dataDir) {
    const std::string command =
        std::string(GLAMZY_HOST_PROGRAM) + " --headless --render none --guided --monkey " +
        std::to_string(kEvents) + " --seed " + std::to_string(seed) +
        " --now-ms 1766000000000 --data-dir " + dataDir + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

void BM_GuidedMonkeyEvent(benchmark::State& state) {
    char pattern[] = "/tmp/glamzy-bench-monkey-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        state.SkipWithError("no temporary directory");
        return;
    }
    int seed = 1;
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!runMonkey(seed++, dir)) {
            state.SkipWithError("the monkey run failed");
            break;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds / kEvents);
        worst = std::max(worst, seconds * 1000 / kEvents);
    }
    state.counters["worst_ms_per_event"] = worst;
    std::system((std::string("rm -rf ") + dir).c_str());
}
BENCHMARK(BM_GuidedMonkeyEvent)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
