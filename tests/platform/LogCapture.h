/*
 * Registers a sink with the engine that stores each log line under a mutex, so that lines can be
 * searched or counted while other threads are still logging.
 */
#pragma once

#include "core/Log.h"

#include <mutex>
#include <string>
#include <vector>

// Collects engine log lines for the lifetime of the object.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
    }
    // Puts back the sink that was active before, so nested captures must end in reverse order of
    // creation.
    ~LogCapture() { engine::setLogSink(previous_); }

    bool contains(const std::string& part) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& line : lines_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    size_t count() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};
