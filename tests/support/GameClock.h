#pragma once

#include <cmath>

#include "core/Director.h"

namespace testsupport {

// Drives the director frame by frame on a fixed 60 Hz virtual clock.
class GameClock {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    void advanceFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Director::getInstance()->mainLoop(kFrame);
            ++frames_;
        }
    }
    // Whole frames covering the given time (rounded to the nearest frame).
    void advanceSeconds(double seconds) {
        advanceFrames(static_cast<int>(std::lround(seconds * 60.0)));
    }
    long frames() const { return frames_; }

private:
    long frames_ = 0;
};

} // namespace testsupport
