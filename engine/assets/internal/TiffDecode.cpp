// TIFF through libtiff: the size comes from the directory libtiff itself decodes, checked before
// the raster is allocated. libtiff reads a view of the file whose first directory is the screened
// one (TiffDirectory.h): the file's bytes at their own offsets, the rewritten directory after them.
#include <SDL.h>
#include <tiffio.h>

#include <algorithm>
#include <cstring>

#include "BoundedDecoders.h"
#include "TiffDirectory.h"

namespace engine {
namespace bounded {
namespace {

struct Stream {
    const Input* input;
    const TiffDirectory* directory;
    toff_t size; // of the view
    toff_t at;
};

// Copies `count` bytes of the view from `from`: the new header, the file, a pad byte, the
// directory.
void copyView(const Stream& stream, toff_t from, unsigned char* out, size_t count) {
    static const unsigned char kPad = 0;
    const TiffDirectory& directory = *stream.directory;
    while (count > 0) {
        const unsigned char* source;
        toff_t available;
        if (from < directory.header.size()) {
            source = reinterpret_cast<const unsigned char*>(directory.header.data()) + from;
            available = directory.header.size() - from;
        } else if (from < stream.input->size) {
            source = stream.input->data + from;
            available = stream.input->size - from;
        } else if (from < directory.placedAt) {
            source = &kPad;
            available = 1;
        } else {
            source = reinterpret_cast<const unsigned char*>(directory.entries.data()) +
                     (from - directory.placedAt);
            available = stream.size - from;
        }
        const size_t n = static_cast<size_t>(std::min<toff_t>(available, count));
        std::memcpy(out, source, n);
        out += n;
        from += n;
        count -= n;
    }
}

tmsize_t readBytes(thandle_t handle, void* out, tmsize_t count) {
    auto* stream = static_cast<Stream*>(handle);
    if (count < 0 || stream->at >= stream->size) return 0;
    const toff_t n = std::min<toff_t>(static_cast<toff_t>(count), stream->size - stream->at);
    copyView(*stream, stream->at, static_cast<unsigned char*>(out), static_cast<size_t>(n));
    stream->at += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t writeNothing(thandle_t, void*, tmsize_t) {
    return 0;
}

toff_t seekTo(thandle_t handle, toff_t offset, int whence) {
    auto* stream = static_cast<Stream*>(handle);
    const toff_t size = stream->size;
    toff_t base = whence == SEEK_CUR ? stream->at : whence == SEEK_END ? size : 0;
    if (offset > size || base + offset > size) return static_cast<toff_t>(-1);
    stream->at = base + offset;
    return stream->at;
}

int closeNothing(thandle_t) {
    return 0;
}

toff_t sizeOf(thandle_t handle) {
    return static_cast<Stream*>(handle)->size;
}

int quiet(TIFF*, void*, const char*, const char*, va_list) {
    return 1; // handled: nothing reaches the standard error stream
}

} // namespace

BoundedImage decodeTiff(const Input& input) {
    BoundedImage image;
    image.format = "TIFF";
    image.outcome = BoundedImage::Outcome::Broken;
    const TiffDirectory directory = screenTiffDirectory(input.data, input.size);
    if (directory.verdict == TiffDirectory::Verdict::Refused)
        refuse(image, "%s", directory.refusal.c_str());
    if (directory.verdict != TiffDirectory::Verdict::Accepted) return image;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return image;
    // The screened directory bounds how many buffers libtiff keeps; this bounds each one.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, BoundedImage::kDecodeBudget);
    TIFFOpenOptionsSetErrorHandlerExtR(options, quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, quiet, nullptr);
    Stream stream{&input, &directory, directory.placedAt + directory.entries.size(), 0};
    // "m": no memory mapping, every read goes through the stream.
    TIFF* tiff = TIFFClientOpenExt("icon", "rm", &stream, readBytes, writeNothing, seekTo,
                                   closeNothing, sizeOf, nullptr, nullptr, options);
    TIFFOpenOptionsFree(options);
    if (!tiff) return image;
    uint32_t width = 0, height = 0;
    uint16_t compression = COMPRESSION_NONE;
    char reason[1024];
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    if (!isBaselineTiffCompression(compression)) {
        refuse(image, "TIFF compression %u is not a baseline one", compression);
    } else if (TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) == 1 &&
               TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) == 1 &&
               fitsBounds(image, "TIFF", width, height, input) &&
               TIFFRGBAImageOK(tiff, reason) == 1) {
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
