/*
 * Passes calls from other threads to the main thread, one batch per frame. post queues a call
 * under the mutex and sees to it that one runSome waits in the MainThreadQueue; runSome takes
 * calls in the order they came and posts itself again while some remain. scheduled_ keeps a second
 * runSome from being posted meanwhile.
 */
#include "core/BoundedCallQueue.h"

#include <utility>
#include <vector>

#include "core/Log.h"
#include "core/MainThreadQueue.h"

namespace engine {

// A perFrame of 0 becomes 1; otherwise runSome would take nothing and repost itself forever.
BoundedCallQueue::BoundedCallQueue(std::string name, size_t capacity, size_t perFrame)
    : name_(std::move(name)), capacity_(capacity), perFrame_(perFrame > 0 ? perFrame : 1) {}

bool BoundedCallQueue::post(std::function<void()> call) {
    bool schedule = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (calls_.size() >= capacity_) {
            ++dropped_;
            return false;
        }
        calls_.push_back(std::move(call));
        schedule = !scheduled_;
        scheduled_ = true;
    }
    if (schedule) MainThreadQueue::instance().post([this] { runSome(); });
    return true;
}

size_t BoundedCallQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_.size();
}

void BoundedCallQueue::runSome() {
    std::vector<std::function<void()>> batch;
    size_t dropped = 0;
    bool more = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // With perFrame_ 10 and 25 calls waiting, three frames run 10, 10 and 5.
        while (!calls_.empty() && batch.size() < perFrame_) {
            batch.push_back(std::move(calls_.front()));
            calls_.pop_front();
        }
        std::swap(dropped, dropped_);
        more = !calls_.empty();
        scheduled_ = more;
    }
    // Posted while the MainThreadQueue drains: it runs in the next frame.
    if (more) MainThreadQueue::instance().post([this] { runSome(); });
    if (dropped > 0) {
        log("%s: %zu calls dropped, more than %zu were waiting", name_.c_str(), dropped, capacity_);
    }
    // The mutex is free here, so a call may post to this queue.
    for (auto& call : batch)
        call();
}

} // namespace engine
