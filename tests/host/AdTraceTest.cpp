// The simulated ad networks answer on game time, so a run's ad traffic repeats whatever is drawn.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/HostProcess.h"
#include "support/Json.h"

namespace fs = std::filesystem;

namespace {

// The trace lines of the ad handler and the Chartboost bridge: calls, callbacks and outcomes.
std::vector<std::string> adLines(const fs::path& trace) {
    std::vector<std::string> out;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        testsupport::JsonPtr value = testsupport::parseJson(line);
        const std::string cls = value ? testsupport::jsonText(value.get(), "class") : "";
        if (cls == "com/brivoapps/AdNetworks/AdsHandler" ||
            cls == "com/brivoapps/AdNetworks/ChartboostBridge")
            out.push_back(line);
    }
    return out;
}

size_t countContaining(const std::vector<std::string>& lines, const std::string& part) {
    size_t n = 0;
    for (const std::string& line : lines)
        n += line.find(part) != std::string::npos;
    return n;
}

} // namespace

TEST(AdTrace, TheSameRunGivesTheSameAdLinesWhateverTheRenderMode) {
#ifndef GLAMZY_GAME_LIBRARY
    GTEST_SKIP() << "the game library is not built";
#else
    const fs::path dir =
        fs::temp_directory_path() / ("glamzy_ad_trace_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The selection's interstitial falls from AdMob to Heyzap to Chartboost, the banner from AdMob
    // on; each answer a fifth of a second after its request.
    std::ofstream(dir / "ads.txt") << "8 fail 0.2\n5 fail 0.2\nbanner 8 fail 0.2\nsignin 0.2\n";
    const std::string script = GLAMZY_SCRIPTS_DIR "/to-selection.txt";
    std::vector<std::string> traces[2];
    const char* const modes[] = {"all", "none"};
    for (int i = 0; i < 2; ++i) {
        const fs::path data = dir / modes[i];
        fs::create_directories(data);
        const testsupport::CommandResult r = testsupport::runHost(
            GLAMZY_HOST_PROGRAM,
            std::string("--headless --library ") + GLAMZY_GAME_LIBRARY + " --script " + script +
                " --render " + modes[i] + " --seed 3 --now-ms 1766000000000 --data-dir " +
                data.string() + " --shots " + data.string() + " --ads " +
                (dir / "ads.txt").string() + " --trace " + (data / "trace.jsonl").string());
        ASSERT_EQ(r.status, 0) << modes[i] << ": " << r.output;
        traces[i] = adLines(data / "trace.jsonl");
    }
    EXPECT_EQ(traces[0], traces[1]);
    // The run reached the fallbacks it is about.
    EXPECT_EQ(countContaining(traces[0], "\"interstitialFailedToLoad\", \"args\": [8,"), 1u);
    EXPECT_EQ(countContaining(traces[0], "\"interstitialFailedToLoad\", \"args\": [5,"), 1u);
    EXPECT_GE(countContaining(traces[0], "\"bannerFailedToLoad\""), 1u);
    if (!HasFailure()) fs::remove_all(dir);
#endif
}
