// TIFF through libtiff: the size comes from the directory libtiff itself decodes, checked before
// the raster is allocated.
#include <SDL.h>
#include <tiffio.h>

#include <algorithm>
#include <cstring>

#include "BoundedDecoders.h"

namespace engine {
namespace bounded {
namespace {

struct Stream {
    const Input* input;
    toff_t at;
};

tmsize_t readBytes(thandle_t handle, void* out, tmsize_t count) {
    auto* stream = static_cast<Stream*>(handle);
    const toff_t size = stream->input->size;
    if (count < 0 || stream->at >= size) return 0;
    const toff_t n = std::min<toff_t>(static_cast<toff_t>(count), size - stream->at);
    std::memcpy(out, stream->input->data + stream->at, static_cast<size_t>(n));
    stream->at += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t writeNothing(thandle_t, void*, tmsize_t) {
    return 0;
}

toff_t seekTo(thandle_t handle, toff_t offset, int whence) {
    auto* stream = static_cast<Stream*>(handle);
    const toff_t size = stream->input->size;
    toff_t base = whence == SEEK_CUR ? stream->at : whence == SEEK_END ? size : 0;
    if (offset > size || base + offset > size) return static_cast<toff_t>(-1);
    stream->at = base + offset;
    return stream->at;
}

int closeNothing(thandle_t) {
    return 0;
}

toff_t sizeOf(thandle_t handle) {
    return static_cast<Stream*>(handle)->input->size;
}

int quiet(TIFF*, void*, const char*, const char*, va_list) {
    return 1; // handled: nothing reaches the standard error stream
}

// No single buffer of libtiff (strips, tiles, tables) may be larger than this.
constexpr tmsize_t kLargestBuffer = 16 * 1024 * 1024;

} // namespace

BoundedImage decodeTiff(const Input& input) {
    BoundedImage image;
    image.format = "TIFF";
    image.outcome = BoundedImage::Outcome::Broken;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return image;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kLargestBuffer);
    TIFFOpenOptionsSetErrorHandlerExtR(options, quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, quiet, nullptr);
    Stream stream{&input, 0};
    // "m": no memory mapping, every read goes through the stream.
    TIFF* tiff = TIFFClientOpenExt("icon", "rm", &stream, readBytes, writeNothing, seekTo,
                                   closeNothing, sizeOf, nullptr, nullptr, options);
    TIFFOpenOptionsFree(options);
    if (!tiff) return image;
    uint32_t width = 0, height = 0;
    char reason[1024];
    if (TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) == 1 &&
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) == 1 &&
        fitsBounds(image, "TIFF", width, height, input) && TIFFRGBAImageOK(tiff, reason) == 1) {
        SDL_Surface* surface = rgbaSurface(static_cast<int>(width), static_cast<int>(height));
        // The raster is 32-bit ABGR words: R, G, B, A in memory on a little-endian machine,
        // which is RGBA32; top row first.
        const bool decoded =
            surface && surface->pitch == static_cast<int>(width) * 4 &&
            TIFFReadRGBAImageOriented(tiff, width, height, static_cast<uint32_t*>(surface->pixels),
                                      ORIENTATION_TOPLEFT, 0) == 1;
        image = finished(image, surface, decoded);
    }
    TIFFClose(tiff);
    return image;
}

} // namespace bounded
} // namespace engine
