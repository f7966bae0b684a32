#pragma once

#include <map>
#include <string>
#include <vector>

namespace host {

// Wall time per frame, by scene, for --stats.
class FrameStats {
public:
    void add(const std::string& scene, double milliseconds);

    struct Summary {
        std::string scene; // "all" for every frame together
        size_t frames = 0;
        double p50 = 0, p99 = 0, max = 0; // milliseconds
    };
    // One summary per scene in name order, then "all".
    std::vector<Summary> summaries() const;

private:
    std::map<std::string, std::vector<float>> frames_;
};

} // namespace host
