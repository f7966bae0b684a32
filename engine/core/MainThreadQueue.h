#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work that other threads (the HTTP worker, host callbacks) hand to the main thread.
// The director drains it once per frame, before scheduled calls and actions run.
class MainThreadQueue {
public:
    static MainThreadQueue& instance();

    // Thread-safe; the task runs on the main thread during a later drain.
    void post(std::function<void()> task);

    // Main thread only. Runs the tasks posted before the call; tasks posted while draining wait
    // for the next drain, so a task that re-posts itself cannot stall the frame.
    void drain();

    size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

} // namespace engine
