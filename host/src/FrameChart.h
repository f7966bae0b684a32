#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host {

// Frame times by scene in bounded memory, for the end of every run and its report page (a run may
// last a hundred makeovers): percentiles from a log-scale histogram (within 1 %), the exact
// maximum, the slowest frames with their numbers, and at most kPoints points to draw, each the
// slowest frame of its stretch, so no spike is lost.
class FrameChart {
public:
    static constexpr size_t kPoints = 256;
    static constexpr size_t kSlowestKept = 3;

    // `frame` is the director's frame count after the step, `time` the game time in seconds.
    void add(const std::string& scene, double milliseconds, long long frame, double time = 0);

    struct Slow {
        long long frame = 0;
        double milliseconds = 0;
        size_t index = 0; // among the scene's frames, from 0
        double time = 0;  // game seconds
    };
    struct Scene {
        std::string name; // "all" for every frame together
        size_t frames = 0;
        double p50 = 0, p99 = 0, max = 0; // milliseconds
        std::vector<float> points;        // in order; each the slowest of framesPerPoint frames
        size_t framesPerPoint = 1;
        std::vector<Slow> slowest; // slowest first
    };
    // One per scene in name order, then "all".
    std::vector<Scene> scenes() const;
    bool empty() const { return all_.frames == 0; }

private:
    struct Track {
        std::vector<uint32_t> histogram;
        size_t frames = 0;
        double max = 0;
        std::vector<float> points;
        size_t framesPerPoint = 1;
        float pending = 0; // the slowest of the frames not yet in a point
        size_t pendingFrames = 0;
        std::vector<Slow> slowest;

        void add(double milliseconds, long long frame, double time);
        Scene summary(const std::string& name) const;
    };

    std::map<std::string, Track> scenes_;
    Track all_;
};

} // namespace host
