#include "AlphaBleed.h"

#include <cmath>
#include <vector>

namespace assets {
namespace {

// Bilinear filtering reaches one texel past the edge; two more rings cost little and keep the run
// into the flat fill smooth should a backend ever sample wider (mipmaps).
constexpr int kRings = 3;

struct Sum {
    double r = 0, g = 0, b = 0, weight = 0;
    void add(const uint8_t* p, double w) {
        r += p[0] * w;
        g += p[1] * w;
        b += p[2] * w;
        weight += w;
    }
    void paint(uint8_t* p) const {
        p[0] = static_cast<uint8_t>(std::lround(r / weight));
        p[1] = static_cast<uint8_t>(std::lround(g / weight));
        p[2] = static_cast<uint8_t>(std::lround(b / weight));
    }
};

} // namespace

void bleedIntoClearPixels(uint8_t* pixels, int width, int height, int pitch) {
    if (!pixels || width <= 0 || height <= 0) return;
    auto at = [&](int x, int y) { return pixels + static_cast<size_t>(y) * pitch + x * 4; };
    const size_t count = static_cast<size_t>(width) * height;
    // 0: still clear; 1: visible; 2: coloured by an earlier ring; 3: in the ring being coloured.
    std::vector<uint8_t> known(count, 0);
    size_t clear = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool shows = at(x, y)[3] != 0;
            known[static_cast<size_t>(y) * width + x] = shows;
            clear += !shows;
        }
    if (clear == 0 || clear == count) return; // opaque backgrounds, or nothing to take colour from
    // Only visible pixels beside a clear one can start the first ring.
    std::vector<size_t> fresh;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            const bool border =
                known[i] == 1 &&
                ((x > 0 && !known[i - 1]) || (x + 1 < width && !known[i + 1]) ||
                 (y > 0 && !known[i - width]) || (y + 1 < height && !known[i + width]));
            if (border) fresh.push_back(i);
        }

    // The more opaque a neighbour, the more of its colour the filter shows: weigh visible ones by
    // alpha, those coloured by an earlier ring evenly.
    for (int ring = 0; ring < kRings && !fresh.empty(); ++ring) {
        std::vector<size_t> front;
        for (const size_t i : fresh) {
            const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const size_t n = static_cast<size_t>(ny) * width + nx;
                    if (known[n] == 0) {
                        known[n] = 3; // queued for this ring
                        front.push_back(n);
                    }
                }
        }
        for (const size_t n : front) {
            const int x = static_cast<int>(n % width), y = static_cast<int>(n / width);
            Sum near;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const uint8_t kind = known[static_cast<size_t>(ny) * width + nx];
                    if (kind == 1 || kind == 2) {
                        const uint8_t* p = at(nx, ny);
                        near.add(p, kind == 1 ? p[3] : 255);
                    }
                }
            near.paint(at(x, y));
        }
        for (const size_t n : front)
            known[n] = 2;
        fresh = std::move(front);
    }
    Sum whole;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = at(x, y);
            if (known[static_cast<size_t>(y) * width + x] == 1) whole.add(p, p[3]);
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (known[static_cast<size_t>(y) * width + x] == 0) whole.paint(at(x, y));
}

} // namespace assets
