#pragma once

#include <cstdint>

namespace engine {

// The system clock in milliseconds since 1970 that the game reads for wall-time rules (the daily
// bonus). Unset, it is the wall clock. Once the host sets a start, it is that start plus the game
// time handed to advanceSystemClock, so a run is the same whatever the real date and speed.
int64_t currentTimeMillis();

// Fixes the clock at `startMillis` from now on; game time advanced so far is forgotten.
void setSystemClockStart(int64_t startMillis);
// Back to the wall clock.
void resetSystemClock();
// Moves a fixed clock on by game time (the host calls it once per frame); unset, it does nothing.
void advanceSystemClock(double seconds);

} // namespace engine
