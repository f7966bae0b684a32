#pragma once

// The per-format decoders behind decodeBoundedImage (one file each). Each reads its own header,
// refuses a size past the bounds before it allocates pixels, keeps its libraries within
// BoundedImage::kDecodeBudget, and decodes into an RGBA surface.

#include <cstddef>
#include <string>

#include "assets/BoundedImage.h"

namespace engine {
namespace bounded {

struct Input {
    const unsigned char* data;
    size_t size;
    int maxWidth;
    int maxHeight;
};

// After the header read: fills in the format and the size; true when the size fits the bounds,
// else false with the outcome TooLarge (Broken for an empty picture).
bool fitsBounds(BoundedImage& image, const char* format, unsigned long width, unsigned long height,
                const Input& input);
// An RGBA32 surface of that size, or null.
SDL_Surface* rgbaSurface(int width, int height);
// The end of a decoder: Decoded with the surface when `decoded`, else the image as it stands with
// the surface (if any was made) freed.
BoundedImage finished(BoundedImage image, SDL_Surface* surface, bool decoded);
// Marks the image Refused for the reason given (printf-style).
void refuse(BoundedImage& image, const char* format, ...) __attribute__((format(printf, 2, 3)));

BoundedImage decodePng(const Input& input);
BoundedImage decodeJpeg(const Input& input);
BoundedImage decodeTiff(const Input& input);

} // namespace bounded
} // namespace engine
