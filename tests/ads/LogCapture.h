/*
 * Swaps in a log sink that appends each line to a list and puts the previous sink back on
 * destruction, so nested captures have to end in the reverse order of their creation.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/Log.h"

// Collects engine log lines while alive.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(previous_); }
    // Not copyable, because the installed sink points at this one object.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> startingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : lines) {
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        }
        return out;
    }

    std::vector<std::string> lines;

private:
    engine::LogSink previous_;
};
