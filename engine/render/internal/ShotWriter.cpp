/*
 * Frames go into a queue that one worker thread, started by the first write, empties in order. The
 * mutex guards the queue and the flags but is released while a frame is encoded, so a caller waits
 * only for short queue operations. One condition variable wakes the worker, the other tells finish
 * that nothing is queued or under way.
 */
#include "ShotWriter.h"

#include <SDL.h>

#include "assets/PngWriter.h"
#include "core/Log.h"
#include "core/MainThreadQueue.h"

namespace engine {
namespace {

// False when the frame cannot be encoded or a file not written.
bool writeShot(std::vector<uint32_t>& pixels, uint32_t format, int width, int height,
               const std::vector<std::string>& paths, std::vector<std::string>& failed) {
    // The surface borrows the vector's memory, so pixels must outlive it. Rows are width * 4 bytes
    // apart: 400 for a width of 100.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, format);
    const bool written = writePngFiles(surface, paths, failed);
    if (surface) SDL_FreeSurface(surface);
    return written;
}

} // namespace

ShotWriter::~ShotWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ShotWriter::write(std::vector<uint32_t> pixels, uint32_t format, int width, int height,
                       std::vector<std::string> paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(Shot{std::move(pixels), format, width, height, std::move(paths)});
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
}

void ShotWriter::finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
}

void ShotWriter::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Stops only once the queue is empty: every shot asked for reaches the disk.
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        Shot shot = std::move(queue_.front());
        queue_.pop_front();
        // Set before the lock is released; otherwise finish could see an empty queue and return
        // while this shot is still being written.
        busy_ = true;
        lock.unlock();
        std::vector<std::string> failed;
        if (!writeShot(shot.pixels, shot.format, shot.width, shot.height, shot.paths, failed)) {
            // The list is captured by copy because the local one is gone before the main thread
            // runs this.
            MainThreadQueue::instance().post([failed] {
                for (const std::string& path : failed)
                    log("Renderer: could not write %s", path.c_str());
            });
        }
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

} // namespace engine
