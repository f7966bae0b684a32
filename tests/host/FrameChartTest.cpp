// The bounded frame-time summary the console's end line and the report page's charts come from.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "FrameChart.h"
#include "FrameStats.h"

using host::FrameChart;

namespace {

const FrameChart::Scene& sceneOf(const std::vector<FrameChart::Scene>& scenes,
                                 const std::string& name) {
    static const FrameChart::Scene none;
    for (const FrameChart::Scene& s : scenes)
        if (s.name == name) return s;
    return none;
}

} // namespace

// Its percentiles agree within 1 % with the exact table of --stats, whatever the spread.
TEST(FrameChart, PercentilesAreWithinOnePercentOfTheExactOnesAndTheMaximumIsExact) {
    std::mt19937 rng(7);
    const struct {
        const char* label;
        std::function<double()> draw;
    } spreads[] = {
        {"uniform 2 to 6 ms", [&] { return std::uniform_real_distribution<>(2, 6)(rng); }},
        {"long tail", [&] { return 0.5 + std::exponential_distribution<>(0.3)(rng); }},
        {"tiny", [&] { return std::uniform_real_distribution<>(0.002, 0.02)(rng); }},
    };
    for (const auto& spread : spreads) {
        SCOPED_TRACE(spread.label);
        FrameChart chart;
        host::FrameStats exact;
        for (int i = 0; i < 5000; ++i) {
            const double ms = spread.draw();
            chart.add("Scene", ms, i + 1);
            exact.add("Scene", ms, i + 1);
        }
        const host::FrameStats::Summary want = exact.summaries().front();
        const FrameChart::Scene got = sceneOf(chart.scenes(), "Scene");
        EXPECT_EQ(got.frames, want.frames);
        EXPECT_NEAR(got.p50, want.p50, want.p50 * 0.0101);
        EXPECT_NEAR(got.p99, want.p99, want.p99 * 0.0101);
        EXPECT_GE(got.p50 * 1.0001, want.p50) << "a bucket's top, never below";
        EXPECT_NEAR(got.max, want.max, want.max * 1e-6);
    }
}

// A long scene keeps at most kPoints points, each the slowest of its stretch, so a single slow
// frame still shows where it was; the slowest frames keep their numbers.
TEST(FrameChart, ALongSceneKeepsItsSpikesInBoundedPointsAndNamesItsSlowestFrames) {
    FrameChart chart;
    const size_t frames = 100000;
    for (size_t i = 0; i < frames; ++i) {
        double ms = 2.0;
        if (i == 54321) ms = 40;
        if (i == 777) ms = 30;
        if (i == 99999) ms = 20;
        chart.add(i < 10 ? "Short" : "Long", ms, static_cast<long long>(i + 1));
    }
    const std::vector<FrameChart::Scene> scenes = chart.scenes();
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes.back().name, "all");

    const FrameChart::Scene& longScene = sceneOf(scenes, "Long");
    EXPECT_EQ(longScene.frames, frames - 10);
    EXPECT_LE(longScene.points.size(), FrameChart::kPoints);
    EXPECT_GE(longScene.points.size(), FrameChart::kPoints / 2);
    const size_t per = longScene.framesPerPoint;
    EXPECT_GE(per * longScene.points.size(), longScene.frames);
    const size_t spikeIndex = 54321 - 10; // among the scene's own frames
    EXPECT_FLOAT_EQ(longScene.points[spikeIndex / per], 40);
    EXPECT_FLOAT_EQ(longScene.points.back(), 20) << "the last, partial stretch is drawn too";
    EXPECT_EQ(std::count(longScene.points.begin(), longScene.points.end(), 2.0f),
              static_cast<long>(longScene.points.size()) - 3);

    ASSERT_EQ(longScene.slowest.size(), FrameChart::kSlowestKept);
    const long long frameNumbers[] = {54322, 778, 100000};
    for (size_t i = 0; i < FrameChart::kSlowestKept; ++i) {
        EXPECT_EQ(longScene.slowest[i].frame, frameNumbers[i]) << i;
        EXPECT_EQ(longScene.slowest[i].index, size_t(frameNumbers[i] - 1 - 10)) << i;
    }

    // Fewer frames than points: every frame is a point of its own.
    const FrameChart::Scene& shortScene = sceneOf(scenes, "Short");
    EXPECT_EQ(shortScene.framesPerPoint, 1u);
    EXPECT_EQ(shortScene.points, std::vector<float>(10, 2.0f));
}
