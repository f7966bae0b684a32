#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <cstdint>

namespace engine {

// Encodes finished frames as PNG and writes them on a worker thread, in the order given, so a
// photo costs its frame only the copy of its pixels. Each file is replaced atomically (a
// temporary file, then a rename), so a reader finds the old file or the whole new one. A failure
// is logged on the main thread (MainThreadQueue). The shared state is one queue behind a mutex.
class ShotWriter {
public:
    ShotWriter() = default;
    // Writes what is queued, then joins the worker.
    ~ShotWriter();
    ShotWriter(const ShotWriter&) = delete;
    ShotWriter& operator=(const ShotWriter&) = delete;

    // `pixels`: 32-bit pixels of the SDL pixel format `format`, rows top first and unpadded;
    // every path gets the same PNG bytes. Starts the worker when there is none.
    void write(std::vector<uint32_t> pixels, uint32_t format, int width, int height,
               std::vector<std::string> paths);
    // Waits until everything queued is on disk.
    void finish();

private:
    struct Shot {
        std::vector<uint32_t> pixels;
        uint32_t format = 0;
        int width = 0, height = 0;
        std::vector<std::string> paths;
    };
    void work();

    std::mutex mutex_;
    std::condition_variable wake_; // the worker: a shot queued, or stop
    std::condition_variable idle_; // finish(): the queue drained
    std::deque<Shot> queue_;
    bool busy_ = false; // the worker is writing a shot it took off the queue
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace engine
