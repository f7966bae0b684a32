#pragma once

#include <map>
#include <string>
#include <vector>

namespace host {

// Wall time per frame, by scene, for --stats.
class FrameStats {
public:
    // `frame` is the director's frame count after the step, so a slow frame can be found again.
    void add(const std::string& scene, double milliseconds, long long frame = 0);

    struct Summary {
        std::string scene; // "all" for every frame together
        size_t frames = 0;
        double p50 = 0, p99 = 0, max = 0; // milliseconds
    };
    // One summary per scene in name order, then "all".
    std::vector<Summary> summaries() const;

    struct Slow {
        long long frame = 0;
        std::string scene;
        double milliseconds = 0;
    };
    static constexpr size_t kSlowestKept = 8;
    // The slowest frames of the run, slowest first (at most kSlowestKept).
    const std::vector<Slow>& slowest() const { return slowest_; }

private:
    std::map<std::string, std::vector<float>> frames_;
    std::vector<Slow> slowest_;
};

} // namespace host
