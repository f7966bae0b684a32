/*
 * Finds the visible bounds and opacity of a surface in one pass over its pixels, so the renderer
 * can skip clear borders and blending.
 */
#include "ImageCoverage.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace engine {

ImageCoverage measureCoverage(const SDL_Surface* surface) {
    ImageCoverage c;
    if (!surface) return c;
    // Both keep alpha in the fourth byte.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32 &&
        surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        c.w = surface->w, c.h = surface->h;
        return c;
    }
    // Inverted bounds let the first visible pixel set each edge; right still at -1 afterwards
    // means nothing showed.
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    bool opaque = true;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, which may exceed width times 4.
        const auto* pixel = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        int first = -1, last = -1;
        for (int x = 0; x < surface->w; ++x, pixel += 4) {
            // Alpha 128 ends opacity but still counts towards the bounds.
            if (pixel[3] != 255) opaque = false;
            if (pixel[3] == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        left = std::min(left, first), right = std::max(right, last);
        top = std::min(top, y), bottom = y;
    }
    c.opaque = opaque && surface->w > 0 && surface->h > 0;
    if (right < 0) return c;
    // Edges are inclusive, hence the +1: visible columns 1 to 2 on row 1 give x 1, y 1, w 2, h 1.
    c.x = left, c.y = top, c.w = right - left + 1, c.h = bottom - top + 1;
    return c;
}

} // namespace engine
