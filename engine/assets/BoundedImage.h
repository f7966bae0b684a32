#pragma once

#include <cstddef>
#include <string>

struct SDL_Surface;

namespace engine {

// An image from outside (a downloaded icon), decoded only when it is a PNG, JPEG or TIFF no larger
// than the bounds. The format is told by its signature alone, and only that format's decoder
// sees the bytes: its own header read gives the size, which is refused before any pixel buffer is
// made. Every other format (SVG, GIF, BMP, WebP, TGA, ...) reaches no decoder at all.
//
// A decode also has a total budget (kDecodeBudget) for what the decoder keeps beside the picture,
// whatever the format keeps on the side: metadata an icon does not need (PNG text and profiles,
// TIFF private tags) is skipped, never kept; a PNG is read only until its declared rows are
// complete; a TIFF is read only as one small directory of the tags a picture needs, with a
// baseline compression (none, LZW, PackBits, Deflate, JPEG).
struct BoundedImage {
    // Bytes the decoding libraries may hold at once besides the picture itself.
    static constexpr size_t kDecodeBudget = 8 * 1024 * 1024;

    enum class Outcome {
        Decoded,     // `surface` holds the RGBA pixels; the caller owns it
        NotAccepted, // no PNG, JPEG or TIFF signature
        TooLarge,    // the header declares more than the bounds: `width` x `height`
        Broken,      // accepted format, but its decoder failed
        Refused,     // accepted format and size, but it asks for more than an icon may: `refusal`
    };
    Outcome outcome = Outcome::NotAccepted;
    const char* format = nullptr; // "PNG", "JPEG" or "TIFF" once the signature matched
    int width = 0;                // as the format's decoder read them (TooLarge, Decoded)
    int height = 0;
    SDL_Surface* surface = nullptr;
    std::string
        refusal; // Refused: what was over the budget or outside the baseline, for a log line
};

BoundedImage decodeBoundedImage(const void* data, size_t size, int maxWidth, int maxHeight);

} // namespace engine
