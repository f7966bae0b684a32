/*
 * Encodes a surface as PNG straight into a string, through a custom SDL stream whose write
 * callback appends to it. The stream borrows the caller's string and is closed within the save
 * call, so it does not outlive it.
 */
#include "render/PngEncoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include "core/Log.h"

namespace engine {
namespace {

// A write-only stream that appends to the std::string in hidden.unknown.data1.
size_t appendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(stream->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    return count;
}

Sint64 stringSize(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
}

// The offset is ignored: writes can only append, so the position is the end wherever the caller
// asks to go.
Sint64 seekEnd(SDL_RWops* stream, Sint64, int) {
    return stringSize(stream);
}

size_t readNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

int closeStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

} // namespace

bool encodePng(SDL_Surface* surface, std::string& out) {
    out.clear();
    SDL_RWops* stream = surface ? SDL_AllocRW() : nullptr;
    if (!stream) return false;
    stream->size = stringSize;
    stream->seek = seekEnd;
    stream->read = readNothing;
    stream->write = appendToString;
    stream->close = closeStream;
    stream->hidden.unknown.data1 = &out;
    // The final 1 makes SDL_image close the stream through closeStream(), so it is not freed here.
    if (IMG_SavePNG_RW(surface, stream, 1) != 0) {
        log("Renderer: PNG encoding failed: %s", SDL_GetError());
        // Some bytes may have been appended before the failure.
        out.clear();
        return false;
    }
    return true;
}

} // namespace engine
