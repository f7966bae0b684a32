/*
 * Encodes surfaces to PNG in memory and writes the finished bytes to disk in a separate step. An
 * SDL stream with its own callbacks collects the encoder's output in a vector, so a failed encode
 * never reaches the target path.
 */
#include "assets/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "core/Log.h"
#include "platform/FileUtils.h"

namespace engine {
namespace {

// An SDL stream that appends to a byte vector: SDL_image encodes into memory, the atomic writer
// puts the bytes on disk.
size_t appendToVector(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(stream->hidden.unknown.data1);
    const auto* first = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), first, first + size * count);
    // SDL expects the number of objects written, not bytes; anything less than count would read as
    // a write error.
    return count;
}

Sint64 sizeOfVector(SDL_RWops* stream) {
    return static_cast<Sint64>(
        static_cast<std::vector<unsigned char>*>(stream->hidden.unknown.data1)->size());
}

// The encoder only appends; a position query answers the end.
Sint64 seekToEnd(SDL_RWops* stream, Sint64, int) {
    return sizeOfVector(stream);
}

size_t readNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

int closeStream(SDL_RWops* stream) {
    // Frees only the stream; the vector belongs to encodePng's caller.
    SDL_FreeRW(stream);
    return 0;
}

} // namespace

bool encodePng(SDL_Surface* surface, std::vector<unsigned char>& bytes) {
    bytes.clear();
    SDL_RWops* stream = surface ? SDL_AllocRW() : nullptr;
    if (!stream) return false;
    stream->size = sizeOfVector;
    stream->seek = seekToEnd;
    stream->read = readNothing;
    stream->write = appendToVector;
    stream->close = closeStream;
    // The stream holds a bare pointer, so the vector must outlive it. It does, as the stream is
    // closed before encodePng returns.
    stream->hidden.unknown.data1 = &bytes;
    // The last argument makes SDL_image close the stream itself, on failure too, so it must not be
    // freed here again.
    if (IMG_SavePNG_RW(surface, stream, 1) != 0) {
        log("PngWriter: could not encode a PNG: %s", SDL_GetError());
        // Drops a partly written image, so a failure leaves the vector empty.
        bytes.clear();
        return false;
    }
    return true;
}

bool writePngFile(SDL_Surface* surface, const std::string& path) {
    if (!surface || path.empty()) return false;
    std::vector<unsigned char> bytes;
    if (!encodePng(surface, bytes)) {
        log("PngWriter: could not write %s", path.c_str());
        return false;
    }
    return FileUtils::writeDataToFile(bytes, path);
}

bool writePngBytes(const std::vector<unsigned char>& png, const std::string& path) {
    return !png.empty() && !path.empty() && FileUtils::writeDataToFile(png, path);
}

} // namespace engine
