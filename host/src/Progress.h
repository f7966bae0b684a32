#pragma once

#include <cstddef>
#include <string>

namespace host {

// Progress of long work: done of total, the rate and the time left. On a terminal a line at
// least every kTerminalSeconds; elsewhere (a pipe, a CI log) a line at every tenth of the total.
class Progress {
public:
    static constexpr double kTerminalSeconds = 4;

    // `what` names the units ("monkey events"); `startSeconds` is on the clock update() gets.
    Progress(std::string what, size_t total, bool terminal, double startSeconds);

    // The line to print when `done` units are done at `seconds`, or "" when it is not time yet.
    std::string update(size_t done, double seconds);

private:
    std::string line(size_t done, double seconds) const;

    std::string what_;
    size_t total_;
    bool terminal_;
    double start_;
    double lastLine_;
    size_t tenthsShown_ = 0;
};

} // namespace host
