// Time from process start to the first drawn frame of the host program, headless, JVM included,
// and for the game the whole start-up flow: loading, play-game, main menu.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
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

// The game's first scene is the loading splash with its turning circle; the demo is a single light
// screen, which shows what the host and the JVM cost on their own.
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

#ifdef GLAMZY_GAME_LIBRARY
// The game time of the dump the flow script leaves, or -1.
double dumpedGameSeconds(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string dump = text.str();
    const size_t at = dump.find("\"time\":");
    return at == std::string::npos ? -1 : std::atof(dump.c_str() + at + 7);
}

// Launch to the main menu at script speed: the splash until the play-game scene shows (3 s of
// game time without network), its play button at once, then the main menu after the fade. Wall
// milliseconds of the whole process run, JVM start and exit included.
void launchToMainMenu(benchmark::State& state) {
    char dir[] = "/tmp/glamzy-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::string base = dir;
    std::ofstream(base + "/flow.txt") << "0 wait @playNowButton\n+0 tap @playNowButton\n"
                                         "+0 wait @playButton 5\n+0 dump menu.json\n+0 quit\n";
    const std::string command = std::string(GLAMZY_HOST_PROGRAM) + " --headless --library " +
                                GLAMZY_GAME_LIBRARY + " --script " + base + "/flow.txt --shots " +
                                base + " --data-dir " + base + " >/dev/null 2>&1";
    double worst = 0, gameSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        gameSeconds = dumpedGameSeconds(base + "/menu.json");
        if (status != 0 || gameSeconds < 0) {
            state.SkipWithError("the flow script did not reach the main menu");
            break;
        }
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["worst_ms"] = worst;
    state.counters["game_s"] = gameSeconds;
    std::system(("rm -rf " + base).c_str());
}
BENCHMARK(launchToMainMenu)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
#endif

} // namespace
