/*
 * Encodes frames as PNG and writes them to disk on one worker thread, which the first shot starts.
 * A shot passes through the queue to the worker, is encoded once for all its requests, and its
 * results go to the main thread queue, whose task logs failures and runs the callbacks. One mutex
 * guards the queue and the busy and stopping flags; it is released during encoding, so callers can
 * queue more shots meanwhile.
 */
#include "ShotWriter.h"

#include <SDL.h>

#include <chrono>

#include "assets/PngWriter.h"
#include "core/Log.h"
#include "core/MainThreadQueue.h"

namespace engine {
namespace {

constexpr const char* kNotEncoded = "the frame could not be encoded as PNG";
constexpr const char* kNotWritten = "the file could not be written";

// One failure (empty: written) per request, in their order.
std::vector<std::string> writeShot(std::vector<uint32_t>& pixels, uint32_t format, int width,
                                   int height, const std::vector<ShotWriter::Request>& requests) {
    // The surface borrows the pixels instead of copying them, so the vector must outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, format);
    std::vector<unsigned char> bytes;
    const bool encoded = surface && encodePng(surface, bytes);
    if (surface) SDL_FreeSurface(surface);
    std::vector<std::string> failures;
    for (const ShotWriter::Request& request : requests) {
        if (!encoded) {
            failures.emplace_back(kNotEncoded);
            continue;
        }
        failures.emplace_back(writePngBytes(bytes, request.path) ? "" : kNotWritten);
    }
    return failures;
}

} // namespace

ShotWriter::~ShotWriter() {
    {
        // Set under the mutex, or the worker could miss the wake-up between testing its condition
        // and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined with the mutex released, because the worker needs it to drain the queue and leave.
    if (worker_.joinable()) worker_.join();
}

void ShotWriter::write(std::vector<uint32_t> pixels, uint32_t format, int width, int height,
                       std::vector<Request> requests) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(Shot{std::move(pixels), format, width, height, std::move(requests)});
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
}

bool ShotWriter::finish(double maxSeconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: the worker takes a shot out before encoding it, and busy_
    // covers that time.
    const auto drained = [&] { return queue_.empty() && !busy_; };
    if (maxSeconds < 0) {
        idle_.wait(lock, drained);
        return true;
    }
    // False means the time ran out with a shot still queued or being written.
    return idle_.wait_for(lock, std::chrono::duration<double>(maxSeconds), drained);
}

void ShotWriter::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Stops only once the queue is empty: every shot asked for reaches the disk.
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        Shot shot = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        std::vector<std::string> failures =
            writeShot(shot.pixels, shot.format, shot.width, shot.height, shot.requests);
        // Posted before the writer counts as idle, so a finish() that returned has it queued.
        MainThreadQueue::instance().post(
            [requests = std::move(shot.requests), failures = std::move(failures)] {
                for (size_t i = 0; i < requests.size(); ++i) {
                    if (!failures[i].empty())
                        log("Renderer: could not write %s: %s", requests[i].path.c_str(),
                            failures[i].c_str());
                    if (requests[i].done) requests[i].done(failures[i]);
                }
            });
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

} // namespace engine
