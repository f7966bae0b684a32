/*
 * Sorts frame times into fixed-size summaries while a run lasts. Each frame goes into two tracks,
 * its scene's and the one for all scenes, and a track updates its histogram, its points and its
 * ranking of slow frames together. Percentiles are worked out only when a summary is asked for,
 * which leaves the tracks unchanged.
 */
#include "FrameChart.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// Buckets grow by 1 % from a microsecond: a minute is bucket 1801.
constexpr double kSmallest = 0.001;
constexpr double kGrowth = 1.01;
constexpr size_t kBuckets = 1900;

// The negated test sends zero, negative and NaN times to bucket 0 before the logarithm. 16.7 ms
// lands in bucket 977, whose top is about 16.84 ms.
size_t bucketOf(double milliseconds) {
    if (!(milliseconds > kSmallest)) return 0;
    const double b = std::floor(std::log(milliseconds / kSmallest) / std::log(kGrowth));
    return std::min(kBuckets - 1, static_cast<size_t>(b));
}

double bucketTop(size_t bucket) {
    return kSmallest * std::pow(kGrowth, double(bucket + 1));
}

// Nearest rank, as the exact table of --stats counts it; the bucket's top, at most the maximum.
double percentile(const std::vector<uint32_t>& histogram, size_t frames, double max, double p) {
    // A track without frames has no histogram yet. With 5 frames, p50 looks for rank ceil(2.5) =
    // 3.
    if (frames == 0) return 0;
    const size_t rank = std::max<size_t>(1, size_t(std::ceil(p / 100.0 * double(frames))));
    size_t seen = 0;
    for (size_t b = 0; b < histogram.size(); ++b) {
        seen += histogram[b];
        if (seen >= rank) return std::min(max, bucketTop(b));
    }
    return max;
}

} // namespace

void FrameChart::Track::add(double milliseconds, long long frame, double time) {
    if (histogram.empty()) histogram.assign(kBuckets, 0);
    ++histogram[bucketOf(milliseconds)];
    max = std::max(max, milliseconds);

    pending = pendingFrames == 0 ? float(milliseconds) : std::max(pending, float(milliseconds));
    if (++pendingFrames == framesPerPoint) {
        points.push_back(pending);
        pendingFrames = 0;
        // First reached after 256 frames, leaving 128 points of 2 frames each, and again at frame
        // 512. Nothing is pending at this moment, so no point mixes two widths.
        if (points.size() == kPoints) {
            // Full: every two points become one, and from now on a point covers twice the frames.
            for (size_t i = 0; i < kPoints / 2; ++i)
                points[i] = std::max(points[2 * i], points[2 * i + 1]);
            points.resize(kPoints / 2);
            framesPerPoint *= 2;
        }
    }

    if (slowest.size() < kSlowestKept || slowest.back().milliseconds < milliseconds) {
        // The strict comparison puts a tie behind the earlier frame, and a tie with the last of a
        // full list stays out.
        const auto at = std::find_if(slowest.begin(), slowest.end(),
                                     [&](const Slow& s) { return s.milliseconds < milliseconds; });
        slowest.insert(at, Slow{frame, milliseconds, frames, time});
        if (slowest.size() > kSlowestKept) slowest.pop_back();
    }
    ++frames;
}

FrameChart::Scene FrameChart::Track::summary(const std::string& name) const {
    Scene s;
    s.name = name;
    s.frames = frames;
    s.max = max;
    s.p50 = percentile(histogram, frames, max, 50);
    s.p99 = percentile(histogram, frames, max, 99);
    s.points = points;
    // The unfinished point may cover fewer than framesPerPoint frames. It goes into the copy only,
    // so the track can go on adding.
    if (pendingFrames > 0) s.points.push_back(pending);
    s.framesPerPoint = framesPerPoint;
    s.slowest = slowest;
    return s;
}

void FrameChart::add(const std::string& scene, double milliseconds, long long frame, double time) {
    scenes_[scene].add(milliseconds, frame, time);
    all_.add(milliseconds, frame, time);
}

std::vector<FrameChart::Scene> FrameChart::scenes() const {
    std::vector<Scene> out;
    for (const auto& [name, track] : scenes_)
        out.push_back(track.summary(name));
    out.push_back(all_.summary("all"));
    return out;
}

} // namespace host
