/*
 * Decodes, shrinks and writes images on one worker thread, so that the main thread does not wait
 * for them. A job goes from save into the locked queue, through run without the lock, and its
 * result returns as a closure posted to the MainThreadQueue. The mutex guards the queue, the
 * unfinished count and the stop flag.
 */
#include "assets/BoundedImageSaver.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "ShrinkToFit.h"
#include "assets/PngWriter.h"
#include "core/MainThreadQueue.h"
#include "platform/FileUtils.h"

namespace engine {
namespace {

struct Pending {
    BoundedImageSaver::Job job;
    BoundedImageSaver::Done done;
};

// Worker thread. FileUtils' writes are static and touch none of its state.
BoundedImageSaver::Result run(const BoundedImageSaver::Job& job) {
    BoundedImageSaver::Result result;
    BoundedImage image =
        decodeBoundedImage(job.bytes.data(), job.bytes.size(), job.maxWidth, job.maxHeight);
    result.outcome = image.outcome;
    result.width = image.width;
    result.height = image.height;
    result.refusal = image.refusal;
    // The outcome, sizes and refusal are already copied, and saved stays false.
    if (!image.surface) return result;
    SDL_Surface* picture = image.surface;
    if (SDL_Surface* smaller = shrinkToFit(picture, job.fitSide)) {
        SDL_FreeSurface(picture);
        picture = smaller;
    }
    std::vector<unsigned char> png;
    const std::string folder = job.path.substr(0, job.path.find_last_of('/'));
    // The order matters: a picture that cannot be encoded makes no folder, and the folder must
    // exist before the file is written.
    result.saved = encodePng(picture, png) && FileUtils::createDirectories(folder) &&
                   FileUtils::writeDataToFile(png, job.path);
    SDL_FreeSurface(picture);
    return result;
}

} // namespace

struct BoundedImageSaver::Worker {
    std::mutex mutex;
    std::condition_variable wake; // the worker: a job, or stop
    std::condition_variable idle; // the main thread: a job's outcome was queued
    std::deque<Pending> queue;
    // Also counts the job being run, which has already left the queue; an empty queue alone does
    // not mean idle.
    size_t unfinished = 0; // handed over, outcome not yet queued
    bool stopping = false;
    std::thread thread;

    void work() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return; // stopping
            Pending pending = std::move(queue.front());
            queue.pop_front();
            // Decoding runs unlocked, so save can add jobs meanwhile.
            lock.unlock();
            const Result result = run(pending.job);
            MainThreadQueue::instance().post(
                [done = std::move(pending.done), result] { done(result); });
            lock.lock();
            // Lowered after the post, so when waitIdle sees zero each finished job's outcome is
            // already queued.
            --unfinished;
            idle.notify_all();
        }
    }
};

BoundedImageSaver* BoundedImageSaver::getInstance() {
    static BoundedImageSaver instance;
    return &instance;
}

BoundedImageSaver::BoundedImageSaver() : worker_(new Worker) {
    // Constructed first, so destroyed after us: the worker posts into it while shutting down.
    MainThreadQueue::instance();
}

BoundedImageSaver::~BoundedImageSaver() {
    shutdown();
}

void BoundedImageSaver::save(Job job, Done done) {
    std::lock_guard<std::mutex> lock(worker_->mutex);
    worker_->queue.push_back(Pending{std::move(job), std::move(done)});
    ++worker_->unfinished;
    // The thread starts with the first save, and again after a shutdown has joined it; the stop
    // flag must be cleared first or the new worker would quit once its queue is empty.
    if (!worker_->thread.joinable()) {
        worker_->stopping = false;
        worker_->thread = std::thread([worker = worker_.get()] { worker->work(); });
    }
    worker_->wake.notify_one();
}

bool BoundedImageSaver::waitIdle(double maxSeconds) {
    std::unique_lock<std::mutex> lock(worker_->mutex);
    return worker_->idle.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                                  [this] { return worker_->unfinished == 0; });
}

// Dropped jobs never get their done call. With one job running and two waiting, the count goes
// from 3 to 1, and the worker takes it to 0. The join happens outside the lock because the worker
// needs the mutex to finish.
void BoundedImageSaver::shutdown() {
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->stopping = true;
        worker_->unfinished -= worker_->queue.size();
        worker_->queue.clear();
    }
    worker_->wake.notify_all();
    if (worker_->thread.joinable()) worker_->thread.join();
    worker_->idle.notify_all();
}

} // namespace engine
