#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "assets/Texture2D.h"

struct SDL_Surface;

namespace engine {

// Decodes image files on one worker thread, in the order they were asked for, so a scene's images
// can be decoded while the frames before it are drawn. Only decoding happens there: the main
// thread asks, takes the surfaces and makes the textures. The shared state is one queue and one
// table behind a mutex.
class ImageLoader {
public:
    struct Decoded {
        SDL_Surface* surface = nullptr;        // null when the file could not be decoded
        std::optional<ImageCoverage> coverage; // measured by the worker
    };

    ImageLoader();
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // Queues the decode of the file at `fullPath`, unless it is queued, decoding or decoded and
    // not taken yet. Starts the worker when there is none.
    void request(const std::string& fullPath);
    // Whether `fullPath` was requested and not taken yet.
    bool has(const std::string& fullPath) const;
    // Hands over the decoded image of a requested file (the caller owns the surface): waits
    // while the worker decodes it, and decodes it here when the worker has not started on it.
    // Nothing, and nothing waited for, when the file was not requested.
    std::optional<Decoded> take(const std::string& fullPath);
    // Forgets a request nobody took: unqueued, or its image freed (once decoded, if the worker is
    // on it). A later request or take asks afresh.
    void drop(const std::string& fullPath);
    // Waits until the worker has decoded everything queued.
    void waitIdle();
    // Drops the queued decodes, waits for the one under way, frees every surface not taken and
    // joins the worker; the next request starts a new one.
    void stop();

    // Requested and not taken (queued, decoding or decoded).
    size_t pendingCount() const;

    // The SDL pixel format images are handed over in (RGBA32 or ARGB8888; default RGBA32):
    // converted where they are decoded, so a renderer that draws in it only copies them.
    void setFormat(uint32_t sdlFormat) { format_ = sdlFormat; }
    uint32_t format() const { return format_; }
    // decodeImageFile in that format.
    SDL_Surface* decode(const std::string& fullPath) const;

private:
    enum class State { Queued, Decoding, Decoded };
    struct Entry {
        State state = State::Queued;
        bool dropped = false; // the worker frees it when its decode is done
        Decoded image;
    };
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;    // the worker: something queued, or stop
    std::condition_variable decoded_; // the main thread: a decode finished
    std::deque<std::string> queue_;
    std::map<std::string, Entry> entries_;
    std::thread worker_;
    bool stopping_ = false;
    std::atomic<uint32_t> format_;
};

} // namespace engine
