#pragma once

#include <cstddef>

struct SDL_Surface;

namespace engine {

// An image from outside (a downloaded icon), decoded only when it is a PNG, JPEG or TIFF no larger
// than the bounds. The format is told by its signature alone, and only that format's decoder
// sees the bytes: its own header read gives the size, which is refused before any pixel buffer is
// made. Every other format (SVG, GIF, BMP, WebP, TGA, ...) reaches no decoder at all.
struct BoundedImage {
    enum class Outcome {
        Decoded,     // `surface` holds the RGBA pixels; the caller owns it
        NotAccepted, // no PNG, JPEG or TIFF signature
        TooLarge,    // the header declares more than the bounds: `width` x `height`
        Broken,      // accepted format, but its decoder failed
    };
    Outcome outcome = Outcome::NotAccepted;
    const char* format = nullptr; // "PNG", "JPEG" or "TIFF" once the signature matched
    int width = 0;                // as the format's decoder read them (TooLarge, Decoded)
    int height = 0;
    SDL_Surface* surface = nullptr;
};

BoundedImage decodeBoundedImage(const void* data, size_t size, int maxWidth, int maxHeight);

} // namespace engine
