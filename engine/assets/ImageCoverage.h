#pragma once

struct SDL_Surface;

namespace engine {

// Which pixels of an image show: the renderer copies opaque images instead of blending them and
// skips the clear border around the rest.
struct ImageCoverage {
    // Every pixel has full alpha.
    bool opaque = false;
    // The smallest rectangle holding every pixel that is not fully transparent (from the top-left
    // corner; all zero when nothing shows).
    int x = 0, y = 0, w = 0, h = 0;
};

// Scans the surface; surfaces other than RGBA32 count as wholly visible and not opaque. Safe on
// any thread (the image loader measures what it decodes).
ImageCoverage measureCoverage(const SDL_Surface* surface);

} // namespace engine
