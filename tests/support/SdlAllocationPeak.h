#pragma once

// The largest single block SDL (and the SDL_image decoders, which allocate through it) is asked
// for while one of these lives: pixel buffers show here before any decoding starts. The
// previous allocator stays in charge, so blocks may be freed after it is gone.

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace testsupport {

class SdlAllocationPeak {
public:
    SdlAllocationPeak() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        state() = {malloc_, calloc_, realloc_};
        peak().store(0);
        SDL_SetMemoryFunctions(&trackedMalloc, &trackedCalloc, &trackedRealloc, free_);
    }
    ~SdlAllocationPeak() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    SdlAllocationPeak(const SdlAllocationPeak&) = delete;
    SdlAllocationPeak& operator=(const SdlAllocationPeak&) = delete;

    size_t largest() const { return peak().load(); }
    void reset() { peak().store(0); }

private:
    struct Previous {
        SDL_malloc_func malloc;
        SDL_calloc_func calloc;
        SDL_realloc_func realloc;
    };
    static Previous& state() {
        static Previous previous{};
        return previous;
    }
    static std::atomic<size_t>& peak() {
        static std::atomic<size_t> value{0};
        return value;
    }
    static void note(size_t bytes) {
        size_t seen = peak().load();
        while (bytes > seen && !peak().compare_exchange_weak(seen, bytes)) {
        }
    }
    static void* SDLCALL trackedMalloc(size_t size) {
        note(size);
        return state().malloc(size);
    }
    static void* SDLCALL trackedCalloc(size_t count, size_t size) {
        note(count * size);
        return state().calloc(count, size);
    }
    static void* SDLCALL trackedRealloc(void* block, size_t size) {
        note(size);
        return state().realloc(block, size);
    }

    SDL_malloc_func malloc_ = nullptr;
    SDL_calloc_func calloc_ = nullptr;
    SDL_realloc_func realloc_ = nullptr;
    SDL_free_func free_ = nullptr;
};

} // namespace testsupport
