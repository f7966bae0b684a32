/*
 * Decides on each update whether a progress line is due, by elapsed time on a terminal and by
 * tenths of the total elsewhere, and remembers what it last showed so the next call can compare.
 */
#include "Progress.h"

#include <cstdio>
#include <utility>

namespace host {

Progress::Progress(std::string what, size_t total, bool terminal, double startSeconds)
    : what_(std::move(what)), total_(total), terminal_(terminal), start_(startSeconds),
      lastLine_(startSeconds) {}

std::string Progress::update(size_t done, double seconds) {
    if (total_ == 0) return "";
    if (terminal_) {
        if (seconds - lastLine_ < kTerminalSeconds) return "";
        lastLine_ = seconds;
        return line(done, seconds);
    }
    // With a total of 200, 59 done gives tenth 2; a jump from there to 110 gives 5 and prints one
    // line, not three.
    const size_t tenths = done >= total_ ? 10 : done * 10 / total_;
    if (tenths <= tenthsShown_) return "";
    tenthsShown_ = tenths;
    return line(done, seconds);
}

std::string Progress::line(size_t done, double seconds) const {
    const double elapsed = seconds - start_;
    const double rate = elapsed > 0 ? double(done) / elapsed : 0;
    char text[256];
    const int percent = static_cast<int>(done * 100 / total_);
    // Must be tested first: past the total, the unsigned total_ - done below would wrap around.
    if (done >= total_) {
        std::snprintf(text, sizeof text, "%zu of %zu %s (100 %%), %.0f a second, done in %.0f s",
                      done, total_, what_.c_str(), rate, elapsed);
    } else if (rate > 0) {
        std::snprintf(text, sizeof text, "%zu of %zu %s (%d %%), %.0f a second, about %.0f s left",
                      done, total_, what_.c_str(), percent, rate, double(total_ - done) / rate);
    } else {
        std::snprintf(text, sizeof text, "%zu of %zu %s (%d %%)", done, total_, what_.c_str(),
                      percent);
    }
    return text;
}

} // namespace host
