/*
 * Scales by area averaging: each new pixel takes a block of whole source pixels, found by integer
 * division, and sums it in 64 bits. The source is only read.
 */
#include "ShrinkToFit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

SDL_Surface* shrinkToFit(const SDL_Surface* rgba, int side) {
    if (!rgba || side <= 0 || (rgba->w <= side && rgba->h <= side)) return nullptr;
    const int w = rgba->w, h = rgba->h;
    // The tighter side decides: 400x100 into 100 gives 0.25, so 100x25.
    const double scale = std::min(double(side) / w, double(side) / h);
    // A very thin picture would round to nothing: 1000x2 into 100 gives a height of 0.2, held at
    // 1.
    const int newW = std::max(1, int(std::lround(w * scale)));
    const int newH = std::max(1, int(std::lround(h * scale)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, newW, newH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    for (int y = 0; y < newH; ++y) {
        // Neighbouring blocks meet without gap or overlap: 5 rows into 2 give rows 0-1 and 2-4.
        const int y0 = int(int64_t(y) * h / newH),
                  y1 = std::max(y0 + 1, int(int64_t(y + 1) * h / newH));
        auto* target = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < newW; ++x) {
            const int x0 = int(int64_t(x) * w / newW),
                      x1 = std::max(x0 + 1, int(int64_t(x + 1) * w / newW));
            uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const auto* p =
                    static_cast<const uint8_t*>(rgba->pixels) + sy * rgba->pitch + x0 * 4;
                for (int sx = x0; sx < x1; ++sx, p += 4) {
                    r += uint64_t(p[0]) * p[3];
                    g += uint64_t(p[1]) * p[3];
                    b += uint64_t(p[2]) * p[3];
                    a += p[3];
                }
            }
            const uint64_t count = uint64_t(x1 - x0) * uint64_t(y1 - y0);
            uint8_t* q = target + x * 4;
            // Colour divides by the alpha sum, alpha by the pixel count: one opaque red and one
            // clear pixel give red 255, alpha 127. A wholly clear block would divide by zero.
            q[0] = a ? uint8_t(r / a) : 0;
            q[1] = a ? uint8_t(g / a) : 0;
            q[2] = a ? uint8_t(b / a) : 0;
            q[3] = uint8_t(a / count);
        }
    }
    return out;
}

} // namespace engine
