#include "platform/SystemClock.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {

struct ClockState {
    bool fixed = false;
    int64_t startMillis = 0;
    double elapsedSeconds = 0;
};

ClockState& state() {
    static ClockState s;
    return s;
}

} // namespace

int64_t currentTimeMillis() {
    const ClockState& s = state();
    // Sums of 1/60 s fall a hair short of whole milliseconds; a nanosecond of slack keeps 30
    // frames at 500 ms rather than 499.
    if (s.fixed) {
        return s.startMillis + static_cast<int64_t>(std::floor(s.elapsedSeconds * 1000.0 + 1e-6));
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void setSystemClockStart(int64_t startMillis) {
    state() = {true, startMillis, 0};
}

void resetSystemClock() {
    state() = {};
}

void advanceSystemClock(double seconds) {
    ClockState& s = state();
    if (s.fixed && seconds > 0 && std::isfinite(seconds)) s.elapsedSeconds += seconds;
}

} // namespace engine
