#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Polls `done` until it holds or a generous deadline passes, for conditions that other threads
// (the audio callback, the HTTP worker, a JVM thread) make true. Tests assert on the result, never
// on how long it took.
inline bool waitFor(const std::function<bool()>& done,
                    std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}
