/*
 * Runs image decoding on a worker thread that is started by the first request. A path moves from
 * Queued to Decoding to Decoded in the table, and leaves it when it is taken, dropped or cleared
 * by a stop. A path is in the queue exactly while its entry is Queued, so both are changed
 * together under the mutex. The decoding itself runs without the mutex, which keeps the other
 * calls short.
 */
#include "assets/ImageLoader.h"

#include <SDL.h>

#include <algorithm>

#include "ImageCoverage.h"
#include "assets/ImageDecoder.h"

namespace engine {

ImageLoader::ImageLoader() : format_(SDL_PIXELFORMAT_RGBA32) {}

ImageLoader::~ImageLoader() {
    // Destroying a std::thread that is still joinable ends the program, so the worker is joined
    // first.
    stop();
}

SDL_Surface* ImageLoader::decode(const std::string& fullPath) const {
    return convertedTo(decodeImageFile(fullPath), format_);
}

void ImageLoader::request(const std::string& fullPath) {
    std::lock_guard<std::mutex> lock(mutex_);
    // emplace leaves an existing entry alone, so a repeated request never queues a path twice. It
    // only cancels a drop made while the decode was running.
    if (auto [entry, added] = entries_.emplace(fullPath, Entry{}); !added) {
        entry->second.dropped = false; // wanted after all
        return;
    }
    queue_.push_back(fullPath);
    // True for the first request and again after stop(), which leaves the thread joined.
    if (!worker_.joinable()) {
        stopping_ = false;
        worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

bool ImageLoader::has(const std::string& fullPath) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.count(fullPath) != 0;
}

std::optional<ImageLoader::Decoded> ImageLoader::take(const std::string& fullPath) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto found = entries_.find(fullPath);
    if (found == entries_.end()) return std::nullopt;
    if (found->second.state == State::Queued) {
        // Waiting behind the rest of the queue would cost more than decoding it here.
        queue_.erase(std::find(queue_.begin(), queue_.end(), fullPath));
        entries_.erase(found);
        lock.unlock();
        return Decoded{decode(fullPath), std::nullopt};
    }
    // Cancels an earlier drop, or the worker would free the image this call is about to wait for.
    found->second.dropped = false;
    decoded_.wait(lock, [&] {
        // Looked up afresh at each wake-up: the mutex is released during the wait, and the entry
        // may have been erased, leaving the old iterator invalid.
        found = entries_.find(fullPath);
        return found == entries_.end() || found->second.state == State::Decoded;
    });
    if (found == entries_.end()) return std::nullopt; // dropped by another thread meanwhile
    // Erasing the entry does not free the surface, so ownership passes to the caller with this
    // copy. A null surface here means the decode failed, unlike the empty optional.
    const Decoded image = found->second.image;
    entries_.erase(found);
    return image;
}

void ImageLoader::drop(const std::string& fullPath) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = entries_.find(fullPath);
    if (found == entries_.end()) return;
    Entry& entry = found->second;
    if (entry.state == State::Decoding) {
        // The worker will look this entry up again when it finishes, so it can only be marked
        // here, not erased.
        entry.dropped = true;
        return;
    }
    if (entry.state == State::Queued)
        queue_.erase(std::find(queue_.begin(), queue_.end(), fullPath));
    if (entry.image.surface) SDL_FreeSurface(entry.image.surface);
    entries_.erase(found);
}

void ImageLoader::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    decoded_.wait(lock, [&] {
        return queue_.empty() && std::none_of(entries_.begin(), entries_.end(), [](auto& e) {
                   return e.second.state == State::Decoding;
               });
    });
}

void ImageLoader::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        for (const std::string& path : queue_)
            entries_.erase(path);
        queue_.clear();
    }
    wake_.notify_all();
    // Joined without the mutex held, since the worker needs it to store the decode under way
    // before it can see stopping_ and return.
    if (worker_.joinable()) worker_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [path, entry] : entries_)
        if (entry.image.surface) SDL_FreeSurface(entry.image.surface);
    entries_.clear();
    stopping_ = false;
}

size_t ImageLoader::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

void ImageLoader::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const std::string path = queue_.front();
        queue_.pop_front();
        entries_.at(path).state = State::Decoding;
        lock.unlock();
        Decoded image{decode(path), std::nullopt};
        if (image.surface) image.coverage = measureCoverage(image.surface);
        lock.lock();
        // The entry is sure to exist: while it is Decoding, drop() only marks it, take() waits and
        // stop() leaves it until the join.
        Entry& entry = entries_.at(path);
        if (entry.dropped) {
            if (image.surface) SDL_FreeSurface(image.surface);
            entries_.erase(path);
        } else {
            entry.image = image;
            entry.state = State::Decoded;
        }
        decoded_.notify_all();
    }
}

} // namespace engine
