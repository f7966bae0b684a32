// Frame times of a shipped script played by the host with every frame drawn offscreen at
// 768x1024 (--stats): p99 and the slowest frame over the whole run (targets 8 ms and 16.7 ms) and
// the slowest frame of each scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

struct Row {
    double p50 = 0, p99 = 0, max = 0;
};

// Plays the script with --stats; the table's rows by scene ("all" for the run), empty on failure.
std::map<std::string, Row> playScript(const std::string& script, const std::string& dir) {
    const std::string command = std::string(GLAMZY_HOST_PROGRAM) +
                                " --headless --stats --now-ms 1766000000000 --seed 1 --script " +
                                script + " --shots " + dir + " --data-dir " + dir + " 2>/dev/null";
    std::map<std::string, Row> rows;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return rows;
    char line[512], scene[128];
    Row row;
    long frames = 0;
    while (std::fgets(line, sizeof line, pipe)) {
        if (std::sscanf(line, "glamzy: %127s %ld %lf %lf %lf", scene, &frames, &row.p50, &row.p99,
                        &row.max) == 5)
            rows[scene] = row;
    }
    if (pclose(pipe) != 0) rows.clear();
    return rows;
}

void BM_ScriptFrames(benchmark::State& state, const char* script) {
    char pattern[] = "/tmp/glamzy-bench-frames-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::map<std::string, Row> worst;
    for (auto _ : state) {
        // Each play is a first launch.
        std::system((std::string("rm -rf ") + dir + "/*").c_str());
        const std::map<std::string, Row> rows =
            playScript(std::string(GLAMZY_SCRIPTS_DIR) + "/" + script, dir);
        if (rows.count("all") == 0) {
            state.SkipWithError("the script did not play");
            break;
        }
        state.SetIterationTime(rows.at("all").p99 / 1000);
        for (const auto& [scene, row] : rows) {
            Row& w = worst[scene];
            w.p99 = std::max(w.p99, row.p99);
            w.max = std::max(w.max, row.max);
        }
    }
    for (const auto& [scene, row] : worst) {
        if (scene == "all") state.counters["p99_ms"] = row.p99;
        state.counters[scene + "_max_ms"] = row.max;
    }
    std::system((std::string("rm -rf ") + dir).c_str());
}
BENCHMARK_CAPTURE(BM_ScriptFrames, facial, "facial.txt")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
