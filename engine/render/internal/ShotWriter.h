#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <cstdint>

namespace engine {

// Encodes finished frames as PNG and writes them on a worker thread, in the order given, so a
// photo costs its frame only the copy of its pixels. Each file is replaced atomically (a
// temporary file, then a rename), so a reader finds the old file or the whole new one. What became
// of each file reaches the main thread (MainThreadQueue): its `done`, and a log line for a failure.
// The shared state is one queue behind a mutex.
class ShotWriter {
public:
    // `failure`: empty when the file was written, else why not.
    using Done = std::function<void(const std::string& failure)>;
    struct Request {
        std::string path;
        Done done; // may be empty
    };

    ShotWriter() = default;
    // Writes what is queued, then joins the worker.
    ~ShotWriter();
    ShotWriter(const ShotWriter&) = delete;
    ShotWriter& operator=(const ShotWriter&) = delete;

    // `pixels`: 32-bit pixels of the SDL pixel format `format`, rows top first and unpadded;
    // every path gets the same PNG bytes. Starts the worker when there is none.
    void write(std::vector<uint32_t> pixels, uint32_t format, int width, int height,
               std::vector<Request> requests);
    // Waits until everything queued is on disk and its outcome posted, at most `maxSeconds` of
    // real time (a negative value: no bound); true when nothing is left.
    bool finish(double maxSeconds = -1);

private:
    struct Shot {
        std::vector<uint32_t> pixels;
        uint32_t format = 0;
        int width = 0, height = 0;
        std::vector<Request> requests;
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
