#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace engine {

// Calls that other threads hand to the main thread when nothing outside bounds how many they send
// (host callbacks): at most `capacity` wait, later ones are dropped and counted; each frame runs
// at most `perFrame` of them (through the MainThreadQueue), so a flood costs its share of many
// frames, not one frame of seconds. One log line per frame in which calls were dropped.
class BoundedCallQueue {
public:
    BoundedCallQueue(std::string name, size_t capacity, size_t perFrame);

    // Thread-safe. False when the call was dropped.
    bool post(std::function<void()> call);
    size_t pendingCount() const;

private:
    // Main thread, from the MainThreadQueue.
    void runSome();

    const std::string name_;
    const size_t capacity_, perFrame_;
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> calls_;
    size_t dropped_ = 0;
    bool scheduled_ = false; // a runSome is in the MainThreadQueue
};

} // namespace engine
