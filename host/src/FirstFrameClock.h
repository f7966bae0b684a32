#pragma once

namespace host {

// Milliseconds since the kernel started this process (its start time from /proc, 10 ms ticks).
double millisSinceProcessStart();

} // namespace host
