/*
 * Swaps the engine's log sink for one that stores each line, and puts the earlier sink back on
 * destruction. Stored lines are not passed on to the earlier sink. Overlapping captures must end
 * in reverse order of their start, or the last to end reinstates the sink of a destroyed one.
 */
#pragma once

#include "core/Log.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

// Collects engine log lines for the lifetime of the object; lines may come from any thread.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LogCapture() { engine::setLogSink(previous_); }
    // The sink holds `this`, so a copy would collect nothing, yet restore the earlier sink a
    // second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    size_t count() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_.size();
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
    }
    // Some line contains `part`.
    bool contains(const std::string& part) const { return countContaining(part) > 0; }
    // An empty `part` is found in every line, so the result then equals count().
    size_t countContaining(const std::string& part) const {
        return countWhere(
            [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    // Some line is exactly `expected`.
    bool hasLine(const std::string& expected) const {
        return countWhere([&](const std::string& line) { return line == expected; }) > 0;
    }
    std::vector<std::string> startingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        // Filters a copy, so the mutex is free again while the loop runs.
        for (const std::string& line : lines())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

private:
    // `match` runs with the mutex held: it must not log or call back into this object, as the
    // mutex is not recursive.
    template <typename Match> size_t countWhere(Match match) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), match));
    }

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};

// The log lines written while `run` runs.
template <typename Run> std::vector<std::string> logOf(Run&& run) {
    LogCapture log;
    run();
    // The lines are copied out before `log` is destroyed.
    return log.lines();
}

} // namespace testsupport
