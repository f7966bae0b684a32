// Resident memory over many makeovers in one run, as scripts/soak plays its hundred (drawing only
// for the script's shots): the growth from the tenth makeover to the last (target at most 5 MB
// over a hundred), the peak (target at most 150 MB) and the spread of the live objects at the
// returns to the character selection (0 when every return finds the same objects alive). MB are
// MiB, as /proc counts them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kMakeovers = 30;

struct Visit {
    long liveObjects = 0;
    long residentKb = 0;
};

long field(const char* line, const char* name) {
    const char* at = std::strstr(line, name);
    return at ? std::atol(at + std::strlen(name)) : -1;
}

// Plays the makeovers; fills the selection visits and the run's peak, false when it fails.
bool playMakeovers(const std::string& dir, std::vector<Visit>& visits, long& peakKb) {
    const std::string script = dir + "/script.txt", trace = dir + "/trace.jsonl";
    FILE* out = std::fopen(script.c_str(), "w");
    if (!out) return false;
    std::fprintf(
        out,
        "0 include %s/to-selection.txt\nrepeat %d\n+0 include %s/makeover-loop.txt\nend\n+1 quit\n",
        GLAMZY_SCRIPTS_DIR, kMakeovers, GLAMZY_SCRIPTS_DIR);
    std::fclose(out);
    const std::string command =
        std::string(GLAMZY_HOST_PROGRAM) +
        " --headless --render shots --now-ms 1766000000000 --seed 1 --script " + script +
        " --shots " + dir + " --data-dir " + dir + " --trace " + trace + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    FILE* in = std::fopen(trace.c_str(), "r");
    if (!in) return false;
    char line[4096];
    while (std::fgets(line, sizeof line, in)) {
        if (std::strstr(line, "\"kind\": \"arrive\", \"scene\": \"CharacterSelectionScene\""))
            visits.push_back({field(line, "\"liveObjects\": "), field(line, "\"residentKb\": ")});
        if (std::strstr(line, "\"kind\": \"end\"")) peakKb = field(line, "\"peakResidentKb\": ");
    }
    std::fclose(in);
    return visits.size() == kMakeovers + 1 && peakKb > 0;
}

void BM_Makeovers(benchmark::State& state) {
    char pattern[] = "/tmp/glamzy-bench-makeovers-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::vector<Visit> visits;
    long peakKb = 0;
    for (auto _ : state) {
        visits.clear();
        if (!playMakeovers(dir, visits, peakKb)) {
            state.SkipWithError("the makeover run failed");
            break;
        }
    }
    if (visits.size() == kMakeovers + 1) {
        // Visit k + 1 is the return after makeover k.
        state.counters["resident_growth_mb"] =
            (visits[kMakeovers].residentKb - visits[10].residentKb) / 1024.0;
        state.counters["peak_mb"] = peakKb / 1024.0;
        const auto [lo, hi] = std::minmax_element(
            visits.begin() + 1, visits.end(),
            [](const Visit& a, const Visit& b) { return a.liveObjects < b.liveObjects; });
        state.counters["live_objects_spread"] = double(hi->liveObjects - lo->liveObjects);
    }
    std::system((std::string("rm -rf ") + dir).c_str());
}
BENCHMARK(BM_Makeovers)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
