// Time from process start to the first drawn frame of the host program, headless, JVM included.
#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Runs the host for two frames; the first-frame time it reports, or -1.
double firstFrameMillis(const char* library) {
    const std::string command = std::string(GLAMZY_HOST_PROGRAM) +
                                " --headless --first-frame-report --seconds 0.03 --library " +
                                library + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    double millis = -1;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        double value = 0;
        if (std::sscanf(line, "glamzy: first frame %lf ms", &value) == 1) millis = value;
    }
    return pclose(pipe) == 0 ? millis : -1;
}

// The game's first scene is the main menu with its images, particles and the privacy notice; the
// demo is a single light screen, which shows what the host and the JVM cost on their own.
void startToFirstFrame(benchmark::State& state, const char* library) {
    double worst = 0;
    for (auto _ : state) {
        const double ms = firstFrameMillis(library);
        if (ms < 0) {
            state.SkipWithError("the host did not report a first frame");
            return;
        }
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK_CAPTURE(startToFirstFrame, demo, GLAMZY_DEMO_LIBRARY)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
#ifdef GLAMZY_GAME_LIBRARY
BENCHMARK_CAPTURE(startToFirstFrame, game, GLAMZY_GAME_LIBRARY)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
#endif

} // namespace
