/*
 * Turns bytes from outside into an RGBA surface, or into an outcome telling why there is none. The
 * leading bytes pick an entry of the signature table, whose decoder gets the whole input. The
 * helpers in the bounded namespace offer decoders common steps: check the size, make the surface,
 * settle the outcome.
 */
#include "assets/BoundedImage.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "BoundedDecoders.h"

namespace engine {
namespace {

struct Format {
    const char* signature;
    size_t length;
    BoundedImage (*decode)(const bounded::Input&);
};

// The only formats an icon needs. The signature picks the decoder; nothing else is tried.
const Format kFormats[] = {
    {"\x89PNG\r\n\x1a\n", 8, &bounded::decodePng},
    {"\xFF\xD8\xFF", 3, &bounded::decodeJpeg},
    {"II*\0", 4, &bounded::decodeTiff},
    {"MM\0*", 4, &bounded::decodeTiff},
};

} // namespace

namespace bounded {

// A size that fits still leaves the outcome at Broken, so a decoder that gives up later has
// nothing to set. With bounds of 512 x 512, a declared 600 x 100 is TooLarge and keeps both
// numbers; 0 x 100 is Broken.
bool fitsBounds(BoundedImage& image, const char* format, unsigned long width, unsigned long height,
                const Input& input) {
    image.format = format;
    if (width == 0 || height == 0) {
        image.outcome = BoundedImage::Outcome::Broken;
        return false;
    }
    const unsigned long limit = 0x7fffffff;
    image.width = static_cast<int>(width > limit ? limit : width);
    image.height = static_cast<int>(height > limit ? limit : height);
    const bool fits = width <= static_cast<unsigned long>(input.maxWidth) &&
                      height <= static_cast<unsigned long>(input.maxHeight);
    image.outcome = fits ? BoundedImage::Outcome::Broken : BoundedImage::Outcome::TooLarge;
    return fits;
}

SDL_Surface* rgbaSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

// Takes over the surface: freed on failure, when the outcome set earlier stands, else handed on in
// the image.
BoundedImage finished(BoundedImage image, SDL_Surface* surface, bool decoded) {
    if (!decoded) {
        SDL_FreeSurface(surface);
        return image;
    }
    image.outcome = BoundedImage::Outcome::Decoded;
    image.surface = surface;
    return image;
}

void refuse(BoundedImage& image, const char* format, ...) {
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    image.outcome = BoundedImage::Outcome::Refused;
    image.refusal = text;
}

} // namespace bounded

BoundedImage decodeBoundedImage(const void* data, size_t size, int maxWidth, int maxHeight) {
    // Bounds must be positive because fitsBounds casts them to unsigned long, where -1 would
    // become a huge limit.
    if (!data || maxWidth <= 0 || maxHeight <= 0) return BoundedImage();
    const bounded::Input input{static_cast<const unsigned char*>(data), size, maxWidth, maxHeight};
    for (const Format& format : kFormats) {
        if (size >= format.length && std::memcmp(data, format.signature, format.length) == 0)
            return format.decode(input);
    }
    return BoundedImage();
}

} // namespace engine
