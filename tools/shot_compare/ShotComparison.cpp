/*
 * Measures how far two RGBA images lie apart and judges the result against a tolerance. loadPng
 * unpacks a file into rows without padding, compare reduces two such images to a Difference, and
 * passes and describe work from that alone. When sameSize is false the other fields keep their
 * defaults, so both functions test it first.
 */
#include "ShotComparison.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace shots {

Difference compare(const Image& a, const Image& b, const Tolerance& tolerance) {
    Difference d;
    const size_t pixels = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
    // The buffer lengths are checked too, since the loops below index both vectors by a's
    // dimensions.
    d.sameSize = a.width == b.width && a.height == b.height && a.rgba.size() == pixels * 4 &&
                 b.rgba.size() == pixels * 4;
    // Two empty images stop here with withinShare still 0, which avoids dividing by zero below.
    if (!d.sameSize || pixels == 0) return d;
    size_t within = 0;
    for (size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c])));
        d.worstLevel = std::max(d.worstLevel, worst);
        // A pixel counts by its worst channel: gaps of 3, 0, 9 and 0 make 9, outside a tolerance
        // of 8.
        within += worst <= tolerance.levels;
    }
    d.withinShare = double(within) / double(pixels);
    // Regions on a fixed grid; those at the right and bottom edges may be smaller.
    const int side = std::max(1, tolerance.regionSide);
    for (int y0 = 0; y0 < a.height; y0 += side) {
        for (int x0 = 0; x0 < a.width; x0 += side) {
            // Gaps keep their sign, so noise cancels while a tint adds up: +4 and -4 average 0,
            // but +3 on every pixel averages 3, above the default limit of 2.
            long long sum[4] = {0, 0, 0, 0};
            const int x1 = std::min(a.width, x0 + side), y1 = std::min(a.height, y0 + side);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
                    for (int c = 0; c < 4; ++c)
                        sum[c] += int(a.rgba[i + c]) - int(b.rgba[i + c]);
                }
            }
            const double count = double(x1 - x0) * double(y1 - y0);
            for (long long s : sum) {
                const double gap = std::fabs(double(s)) / count;
                if (gap > d.worstRegion) {
                    d.worstRegion = gap;
                    d.regionX = x0;
                    d.regionY = y0;
                }
            }
        }
    }
    return d;
}

bool passes(const Difference& difference, const Tolerance& tolerance) {
    return difference.sameSize && difference.withinShare >= tolerance.share &&
           difference.worstRegion <= tolerance.regionLevels;
}

std::string describe(const Difference& d) {
    if (!d.sameSize) return "not the same size";
    char line[160];
    std::snprintf(line, sizeof line,
                  "%.3f %% of pixels within, worst region mean %.2f levels at (%d, %d), worst "
                  "pixel %d levels",
                  d.withinShare * 100, d.worstRegion, d.regionX, d.regionY, d.worstLevel);
    return line;
}

Image loadPng(const std::string& path, std::string& error) {
    Image image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgba =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
        error = path + ": " + SDL_GetError();
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    // Copied row by row because the surface's pitch may exceed width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                    image.rgba.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace shots
