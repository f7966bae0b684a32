/*
 * Keeps every frame's time by scene and computes exact percentiles on demand. add() stores the
 * value and updates one list of slowest frames shared by all scenes; summaries() sorts copies, so
 * the stored order stays as it was. Memory grows with the number of frames.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// Nearest-rank percentile of sorted values.
double percentile(const std::vector<float>& sorted, double p) {
    if (sorted.empty()) return 0;
    const size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * double(sorted.size())));
    // The rank counts from 1: with 50 values p99 gives 49.5, rounded up to 50, index 49.
    return sorted[std::min(sorted.size(), std::max<size_t>(rank, 1)) - 1];
}

FrameStats::Summary summarise(const std::string& scene, std::vector<float> values) {
    std::sort(values.begin(), values.end());
    FrameStats::Summary s;
    s.scene = scene;
    s.frames = values.size();
    s.p50 = percentile(values, 50);
    s.p99 = percentile(values, 99);
    s.max = values.empty() ? 0 : values.back();
    return s;
}

} // namespace

void FrameStats::add(const std::string& scene, double exactMilliseconds, long long frame) {
    // Kept at the summaries' float precision, so a slow frame prints as the same maximum.
    const double milliseconds = static_cast<float>(exactMilliseconds);
    frames_[scene].push_back(static_cast<float>(milliseconds));
    // A full list drops a tie, so the earlier frame stays.
    if (slowest_.size() == kSlowestKept && slowest_.back().milliseconds >= milliseconds) return;
    const auto at = std::find_if(slowest_.begin(), slowest_.end(),
                                 [&](const Slow& s) { return s.milliseconds < milliseconds; });
    slowest_.insert(at, Slow{frame, scene, milliseconds});
    if (slowest_.size() > kSlowestKept) slowest_.pop_back();
}

std::vector<FrameStats::Summary> FrameStats::summaries() const {
    std::vector<Summary> out;
    std::vector<float> all;
    for (const auto& [scene, values] : frames_) {
        out.push_back(summarise(scene, values));
        all.insert(all.end(), values.begin(), values.end());
    }
    // Percentiles of scenes cannot be combined, so all values are sorted again together.
    out.push_back(summarise("all", std::move(all)));
    return out;
}

} // namespace host
