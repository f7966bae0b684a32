#include "MappedImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__GNUC__) && !defined(__clang__)
// The filtering and blending loops over a run vectorise only from -O3 with GCC (clang does at -O2):
// about a fifth off a frame of the spa.
#pragma GCC optimize("O3")
#endif

namespace engine {

namespace {

// x / 255 rounded to nearest, exactly, for x <= 255 * 255: what a GPU's 8-bit framebuffer keeps of
// its blend arithmetic, so that layers of translucent texels do not drift down a level each.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The pixels x of a row for which lo <= f0 + k x < hi, clipped to [first, last).
void narrow(float f0, float k, float lo, float hi, int& first, int& last) {
    if (k == 0) {
        if (f0 < lo || f0 >= hi) last = first;
        return;
    }
    float from = (lo - f0) / k, to = (hi - f0) / k;
    if (k < 0) std::swap(from, to);
    // Kept within the row before converting: a nearly flat slope puts the ends far away.
    const auto within = [&](float x) {
        return std::min(std::max(x, static_cast<float>(first)), static_cast<float>(last));
    };
    first = std::max(first, static_cast<int>(std::ceil(within(from))));
    last = std::min(last, static_cast<int>(std::ceil(within(to))));
}

// Two texels mixed channel by channel, f of 256 parts of b: two channels at a time, 16 bits apart.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t even = ((a & 0xFF00FFu) * g + (b & 0xFF00FFu) * f + 0x800080u) >> 8 & 0xFF00FFu;
    const uint32_t odd =
        ((a >> 8 & 0xFF00FFu) * g + (b >> 8 & 0xFF00FFu) * f + 0x800080u) >> 8 & 0xFF00FFu;
    return even | odd << 8;
}

// Linear filtering as a GPU samples: the four texels round the point (texel centres at halves),
// the image's edge texels repeated beyond it. The point is in 16.16 fixed point; the weights keep
// 8 bits, as GPUs' filtering units do.
struct Sampler {
    const uint8_t* texels;
    int pitch, w, h;

    inline uint32_t at(int x, int y) const {
        uint32_t t;
        std::memcpy(&t, texels + y * pitch + x * 4, 4);
        return t;
    }
    inline uint32_t operator()(int64_t u, int64_t v) const {
        const int64_t us = u - 0x8000, vs = v - 0x8000;
        const uint32_t fu = static_cast<uint32_t>(us >> 8) & 0xFF;
        const uint32_t fv = static_cast<uint32_t>(vs >> 8) & 0xFF;
        int x0 = static_cast<int>(us >> 16), y0 = static_cast<int>(vs >> 16);
        int x1 = x0 + 1, y1 = y0 + 1;
        if (x0 < 0 || y0 < 0 || x1 >= w || y1 >= h) {
            x0 = clamp(x0, w), x1 = clamp(x1, w), y0 = clamp(y0, h), y1 = clamp(y1, h);
        }
        if ((fu | fv) == 0) return at(x0, y0); // on a texel centre: an upright, unscaled image
        return lerp(lerp(at(x0, y0), at(x1, y0), fu), lerp(at(x0, y1), at(x1, y1), fu), fv);
    }
    // n texels along a row of an image that is upright and unscaled here (every pixel one texel
    // further): the same weights all along, and each column of two texels mixed once.
    inline void uprightRun(int64_t u, int64_t v, int n, uint32_t* out) const {
        const int64_t us = u - 0x8000, vs = v - 0x8000;
        const uint32_t fu = static_cast<uint32_t>(us >> 8) & 0xFF;
        const uint32_t fv = static_cast<uint32_t>(vs >> 8) & 0xFF;
        const int x0 = static_cast<int>(us >> 16), y0 = static_cast<int>(vs >> 16);
        const uint8_t* top = texels + clamp(y0, h) * pitch;
        const uint8_t* bottom = texels + clamp(y0 + 1, h) * pitch;
        // Without a horizontal weight the columns are the texels: straight into the run.
        uint32_t column[kMaxRun + 1];
        uint32_t* into = fu ? column : out;
        const int columns = fu ? n + 1 : n;
        const bool inside = x0 >= 0 && x0 + columns <= w;
        if (inside && !fv) {
            std::memcpy(into, top + x0 * 4, static_cast<size_t>(columns) * 4);
        } else {
            for (int i = 0; i < columns; ++i) {
                const int x = inside ? x0 + i : clamp(x0 + i, w);
                uint32_t a, b;
                std::memcpy(&a, top + x * 4, 4);
                std::memcpy(&b, bottom + x * 4, 4);
                into[i] = fv ? lerp(a, b, fv) : a;
            }
        }
        if (!fu) return;
        for (int i = 0; i < n; ++i)
            out[i] = lerp(column[i], column[i + 1], fu);
    }
    static inline int clamp(int i, int n) { return std::min(std::max(i, 0), n - 1); }
    static constexpr int kMaxRun = 16;
};

// The tile of texel coordinate f (16.16) whose 2 x 2 footprint starts there, kept within [0, n).
inline int footTile(int64_t f, int offset, int n) {
    const int64_t t = ((f - 0x8000) >> 16) + offset;
    return static_cast<int>(std::min<int64_t>(std::max<int64_t>(t, 0), n - 1)) / kTileSide;
}

// Two channels at a time (16 bits apart) of x / 255 rounded to nearest, each lane at most 255 *
// 255.
inline uint32_t div255Lanes(uint32_t x) {
    x += 0x800080u;
    return (x + (x >> 8 & 0xFF00FFu)) >> 8 & 0xFF00FFu;
}

// Texels over ARGB8888 pixels with the arithmetic of a GPU's blending (non-premultiplied source
// over: c = s a + d (1 - a), A = a + A (1 - a); additive: c = d + s a, the frame's alpha kept),
// each result rounded once to 8 bits. Branch-free, so the compiler vectorises a run. Texels are
// RGBA32 (r, g, b, a from the low byte) or, for an image decoded in the draw format,
// ARGB8888 like the frame.
struct Blender {
    uint32_t r, g, b, a; // the tint, 0..255

    template <bool kArgb, bool kTinted, bool kAdditive>
    void run(const uint32_t* texels, uint32_t* pixels, int n) const {
        for (int i = 0; i < n; ++i) {
            uint32_t s = texels[i];
            if (!kArgb) s = (s & 0xFF00FF00u) | (s >> 16 & 0xFFu) | (s & 0xFFu) << 16;
            if (kTinted) {
                s = div255((s >> 24) * a) << 24 | div255((s >> 16 & 0xFFu) * r) << 16 |
                    div255((s >> 8 & 0xFFu) * g) << 8 | div255((s & 0xFFu) * b);
            }
            pixels[i] = kAdditive ? add(s, pixels[i]) : over(s, pixels[i]);
        }
    }
    static inline uint32_t over(uint32_t s, uint32_t d) {
        const uint32_t sa = s >> 24, keep = 255 - sa;
        const uint32_t rb = div255Lanes((s & 0xFF00FFu) * sa + (d & 0xFF00FFu) * keep);
        // The alpha lane's source weighs 255: its factor is one, not the source alpha.
        const uint32_t ag =
            div255Lanes(((s >> 8 & 0xFFu) | 0xFF0000u) * sa + (d >> 8 & 0xFF00FFu) * keep);
        return rb | ag << 8;
    }
    static inline uint32_t add(uint32_t s, uint32_t d) {
        const uint32_t sa = s >> 24;
        const uint32_t rb = div255Lanes((s & 0xFF00FFu) * sa);
        const uint32_t g = div255((s >> 8 & 0xFFu) * sa);
        return (d & 0xFF000000u) | std::min(255u, (d >> 16 & 0xFFu) + (rb >> 16)) << 16 |
               std::min(255u, (d >> 8 & 0xFFu) + g) << 8 |
               std::min(255u, (d & 0xFFu) + (rb & 0xFFu));
    }
    void operator()(bool argb, bool tinted, bool additive, const uint32_t* texels, uint32_t* pixels,
                    int n) const {
        const int kind = (argb ? 4 : 0) | (tinted ? 2 : 0) | (additive ? 1 : 0);
        switch (kind) {
        case 0:
            return run<false, false, false>(texels, pixels, n);
        case 1:
            return run<false, false, true>(texels, pixels, n);
        case 2:
            return run<false, true, false>(texels, pixels, n);
        case 3:
            return run<false, true, true>(texels, pixels, n);
        case 4:
            return run<true, false, false>(texels, pixels, n);
        case 5:
            return run<true, false, true>(texels, pixels, n);
        case 6:
            return run<true, true, false>(texels, pixels, n);
        default:
            return run<true, true, true>(texels, pixels, n);
        }
    }
};

} // namespace

void drawMappedImage(SDL_Surface* frame, const SDL_Rect& clip, const SDL_Surface* image,
                     const uint8_t* shownTiles, const Rect& source,
                     const AffineTransform& sourceToFrame, Color4B tint, bool additive) {
    const float det = sourceToFrame.a * sourceToFrame.d - sourceToFrame.b * sourceToFrame.c;
    if (det == 0 || tint.a == 0 || source.size.width <= 0 || source.size.height <= 0 ||
        image->w <= 0 || image->h <= 0)
        return;
    // The frame pixels the image may cover.
    const Rect box = sourceToFrame.applyToRect(source);
    SDL_Rect area{0, 0, frame->w, frame->h};
    if (!SDL_IntersectRect(&area, &clip, &area)) return;
    const int x0 = std::max(area.x, static_cast<int>(std::floor(box.minX())));
    const int x1 = std::min(area.x + area.w, static_cast<int>(std::ceil(box.maxX())));
    const int y0 = std::max(area.y, static_cast<int>(std::floor(box.minY())));
    const int y1 = std::min(area.y + area.h, static_cast<int>(std::ceil(box.maxY())));
    const AffineTransform toSource = sourceToFrame.inverse();
    if (!std::isfinite(toSource.a) || !std::isfinite(toSource.b) || !std::isfinite(toSource.c) ||
        !std::isfinite(toSource.d) || !std::isfinite(toSource.tx) || !std::isfinite(toSource.ty))
        return; // shrunk to nothing
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const Sampler sample{static_cast<const uint8_t*>(image->pixels), image->pitch, image->w,
                         image->h};
    // Texel coordinates step in 16.16 fixed point along a row, wide enough for any shrinking.
    constexpr float kOne = 65536.0f;
    const int64_t du = std::llround(double(toSource.a) * kOne);
    const int64_t dv = std::llround(double(toSource.b) * kOne);
    const int tilesWide = (image->w + kTileSide - 1) / kTileSide;
    const auto clearTiles = [&](int64_t ua, int64_t va, int64_t ub, int64_t vb) {
        // Texels (ua, va) .. (ub, vb) in fixed point; the segment's filter footprints lie in the
        // box of their tiles, which is clear when its at most three by three tiles are.
        const int ta = footTile(std::min(ua, ub), 0, image->w);
        const int tb = footTile(std::max(ua, ub), 1, image->w);
        const int sa = footTile(std::min(va, vb), 0, image->h);
        const int sb = footTile(std::max(va, vb), 1, image->h);
        if (tb - ta > 2 || sb - sa > 2) return false;
        for (int ty = sa; ty <= sb; ++ty)
            for (int tx = ta; tx <= tb; ++tx)
                if (shownTiles[ty * tilesWide + tx]) return false;
        return true;
    };
    // Upright and unscaled (particles and most sprites at rest): one texel a pixel, along rows.
    const bool upright = du == 65536 && dv == 0 && toSource.c == 0;
    const Blender blend{tint.r, tint.g, tint.b, tint.a};
    const bool argb = image->format->format == SDL_PIXELFORMAT_ARGB8888;
    for (int y = y0; y < y1; ++y) {
        // Pixel centres: u = uRow + toSource.a x, v = vRow + toSource.b x.
        const float cy = static_cast<float>(y) + 0.5f;
        const float uRow = toSource.a * 0.5f + toSource.c * cy + toSource.tx;
        const float vRow = toSource.b * 0.5f + toSource.d * cy + toSource.ty;
        int first = x0, last = x1;
        narrow(uRow, toSource.a, source.minX(), source.maxX(), first, last);
        narrow(vRow, toSource.b, source.minY(), source.maxY(), first, last);
        if (first >= last) continue;
        int64_t u = std::llround(double(uRow + toSource.a * static_cast<float>(first)) * kOne);
        int64_t v = std::llround(double(vRow + toSource.b * static_cast<float>(first)) * kOne);
        auto* pixel =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch) +
            first;
        // A few pixels at a time, skipped whole where they only see clear texels.
        constexpr int kRun = Sampler::kMaxRun;
        for (int x = first; x < last;) {
            const int n = std::min(kRun, last - x);
            if (shownTiles && clearTiles(u, v, u + du * (n - 1), v + dv * (n - 1))) {
                x += n;
                pixel += n;
                u += du * n;
                v += dv * n;
                continue;
            }
            // The texels first, then the blending: the loads do not wait on each other.
            uint32_t run[kRun];
            if (upright) {
                sample.uprightRun(u, v, n, run);
                u += du * n;
            } else {
                for (int i = 0; i < n; ++i, u += du, v += dv)
                    run[i] = sample(u, v);
            }
            blend(argb, !plain, additive, run, pixel, n);
            x += n;
            pixel += n;
        }
    }
}

std::vector<uint8_t> shownTiles(const SDL_Surface* image) {
    const int tilesWide = (image->w + kTileSide - 1) / kTileSide;
    const int tilesHigh = (image->h + kTileSide - 1) / kTileSide;
    std::vector<uint8_t> tiles(static_cast<size_t>(tilesWide) * static_cast<size_t>(tilesHigh));
    for (int y = 0; y < image->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
        uint8_t* tileRow = &tiles[static_cast<size_t>(y / kTileSide) * tilesWide];
        for (int x = 0; x < image->w; ++x)
            tileRow[x / kTileSide] |=
                row[x * 4 + 3] != 0; // alpha is the fourth byte of either format
    }
    return tiles;
}

} // namespace engine
