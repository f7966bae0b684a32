#include "MappedImage.h"

#include "DrawRules.h"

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

// Bytes of a and b mixed, w[j] of 256 parts of b[j], rounded: in 16 bits, which the compiler
// vectorises eight or sixteen bytes at a time (a channel of a texel is a byte).
inline void mixBytes(const uint8_t* a, const uint8_t* b, const uint16_t* w, uint8_t* out, int n) {
    for (int j = 0; j < n; ++j)
        out[j] = static_cast<uint8_t>(
            static_cast<uint16_t>(a[j] * (256 - w[j]) + b[j] * w[j] + 128) >> 8);
}
inline void mixBytesBy(const uint8_t* a, const uint8_t* b, uint16_t w, uint8_t* out, int n) {
    const auto keep = static_cast<uint16_t>(256 - w);
    for (int j = 0; j < n; ++j)
        out[j] = static_cast<uint8_t>(static_cast<uint16_t>(a[j] * keep + b[j] * w + 128) >> 8);
}
inline uint8_t* bytes(uint32_t* p) {
    return reinterpret_cast<uint8_t*>(p);
}

// Linear filtering as a GPU samples: the four texels round the point (texel centres at halves),
// the image's edge texels repeated beyond it, mixed across then down. Points are in 16.16 fixed
// point; the weights keep 8 bits, as GPUs' filtering units do. A run gathers its texels and
// weights first and mixes them all in one go.
struct Sampler {
    const uint8_t* texels;
    int pitch, w, h;
    static constexpr int kMaxRun = 16;

    inline uint32_t at(int x, int y) const {
        uint32_t t;
        std::memcpy(&t, texels + y * pitch + x * 4, 4);
        return t;
    }
    static inline int clamp(int i, int n) { return std::min(std::max(i, 0), n - 1); }
    // Whether the footprints of points a..b (16.16, either order) along one axis lie inside n.
    static inline bool within(int64_t a, int64_t b, int n) {
        return std::min(a, b) >= 0x8000 && ((std::max(a, b) - 0x8000) >> 16) + 1 < n;
    }

    // n points from (u, v), each (du, dv) further.
    void run(int64_t u, int64_t v, int64_t du, int64_t dv, int n, uint32_t* out) const {
        Corners c;
        if (within(u, u + du * (n - 1), w) && within(v, v + dv * (n - 1), h))
            gather<true>(u, v, du, dv, n, c);
        else
            gather<false>(u, v, du, dv, n, c);
        // Texels all alike (a flat part of the art) mix into themselves.
        uint32_t differ = 0;
        for (int i = 0; i < n; ++i)
            differ |= (c.c00[i] ^ c.c00[0]) | (c.c10[i] ^ c.c00[0]) | (c.c01[i] ^ c.c00[0]) |
                      (c.c11[i] ^ c.c00[0]);
        if (!differ) return std::fill(out, out + n, c.c00[0]);
        uint32_t top[kMaxRun], bottom[kMaxRun];
        mixBytes(bytes(c.c00), bytes(c.c10), c.wu, bytes(top), 4 * n);
        mixBytes(bytes(c.c01), bytes(c.c11), c.wu, bytes(bottom), 4 * n);
        mixBytes(bytes(top), bytes(bottom), c.wv, bytes(out), 4 * n);
    }
    // The four texels round each point and their weights, one for every byte of a texel.
    struct Corners {
        uint32_t c00[kMaxRun], c10[kMaxRun], c01[kMaxRun], c11[kMaxRun];
        uint16_t wu[4 * kMaxRun], wv[4 * kMaxRun];
    };
    template <bool kInside>
    void gather(int64_t u, int64_t v, int64_t du, int64_t dv, int n, Corners& c) const {
        for (int i = 0; i < n; ++i, u += du, v += dv) {
            const int64_t us = u - 0x8000, vs = v - 0x8000;
            const uint64_t fu = static_cast<uint64_t>(us >> 8 & 0xFF) * 0x0001000100010001u;
            const uint64_t fv = static_cast<uint64_t>(vs >> 8 & 0xFF) * 0x0001000100010001u;
            std::memcpy(&c.wu[4 * i], &fu, 8);
            std::memcpy(&c.wv[4 * i], &fv, 8);
            const int x0 = static_cast<int>(us >> 16), y0 = static_cast<int>(vs >> 16);
            if (kInside) {
                const uint8_t* p = texels + y0 * pitch + x0 * 4;
                std::memcpy(&c.c00[i], p, 4);
                std::memcpy(&c.c10[i], p + 4, 4);
                std::memcpy(&c.c01[i], p + pitch, 4);
                std::memcpy(&c.c11[i], p + pitch + 4, 4);
            } else {
                const int xa = clamp(x0, w), xb = clamp(x0 + 1, w);
                const int ya = clamp(y0, h), yb = clamp(y0 + 1, h);
                c.c00[i] = at(xa, ya), c.c10[i] = at(xb, ya), c.c01[i] = at(xa, yb),
                c.c11[i] = at(xb, yb);
            }
        }
    }
    // n texels along a row of an image that is upright and unscaled here (every pixel one texel
    // further): the same weights all along, and each column of two texels mixed once.
    void uprightRun(int64_t u, int64_t v, int n, uint32_t* out) const {
        const int64_t us = u - 0x8000, vs = v - 0x8000;
        const auto fu = static_cast<uint16_t>(us >> 8 & 0xFF);
        const auto fv = static_cast<uint16_t>(vs >> 8 & 0xFF);
        const int x0 = static_cast<int>(us >> 16), y0 = static_cast<int>(vs >> 16);
        const uint8_t* top = texels + clamp(y0, h) * pitch;
        const uint8_t* bottom = texels + clamp(y0 + 1, h) * pitch;
        // Without a horizontal weight the columns are the texels: straight into the run.
        uint32_t column[kMaxRun + 1];
        uint32_t* into = fu ? column : out;
        const int columns = fu ? n + 1 : n;
        const uint8_t* upper = top;
        const uint8_t* lower = bottom;
        uint32_t upperEdge[kMaxRun + 1], lowerEdge[kMaxRun + 1];
        if (x0 >= 0 && x0 + columns <= w) {
            upper += x0 * 4, lower += x0 * 4;
        } else { // the edge texels repeated
            for (int i = 0; i < columns; ++i) {
                const int x = clamp(x0 + i, w) * 4;
                std::memcpy(&upperEdge[i], top + x, 4);
                std::memcpy(&lowerEdge[i], bottom + x, 4);
            }
            upper = bytes(upperEdge), lower = bytes(lowerEdge);
        }
        // Texels all alike (a flat part of the art) mix into themselves.
        uint32_t alike, differ = 0;
        std::memcpy(&alike, upper, 4);
        for (int i = 0; i < columns; ++i) {
            uint32_t t, b;
            std::memcpy(&t, upper + 4 * i, 4);
            std::memcpy(&b, lower + 4 * i, 4);
            differ |= (t ^ alike) | (b ^ alike);
        }
        if (!differ) {
            std::fill(out, out + n, alike);
            return;
        }
        if (fv)
            mixBytesBy(upper, lower, fv, bytes(into), 4 * columns);
        else
            std::memcpy(into, upper, static_cast<size_t>(columns) * 4);
        if (fu) mixBytesBy(bytes(column), bytes(column + 1), fu, bytes(out), 4 * n);
    }
    // The n texels from (u, v) along a row when (u, v) is a texel's centre and they lie inside
    // the image, else null.
    const uint32_t* centredRow(int64_t u, int64_t v, int n) const {
        const int64_t us = u - 0x8000, vs = v - 0x8000;
        if (((us | vs) & 0xFF00) != 0) return nullptr;
        const int x0 = static_cast<int>(us >> 16), y0 = static_cast<int>(vs >> 16);
        if (x0 < 0 || x0 + n > w || y0 < 0 || y0 >= h) return nullptr;
        return reinterpret_cast<const uint32_t*>(texels + y0 * pitch + x0 * 4);
    }
    // Without filtering: the texel under each point.
    void nearestRun(int64_t u, int64_t v, int64_t du, int64_t dv, int n, uint32_t* out) const {
        for (int i = 0; i < n; ++i, u += du, v += dv)
            out[i] = at(clamp(static_cast<int>(u >> 16), w), clamp(static_cast<int>(v >> 16), h));
    }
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
    bool rounded;        // off: SDL's arithmetic, truncated at the tint, premultiply and blend

    static inline uint32_t toArgb(uint32_t rgba) {
        return (rgba & 0xFF00FF00u) | (rgba >> 16 & 0xFFu) | (rgba & 0xFFu) << 16;
    }
    template <bool kArgb, bool kTinted, bool kAdditive>
    void run(const uint32_t* texels, uint32_t* pixels, int n) const {
        for (int i = 0; i < n; ++i) {
            uint32_t s = texels[i];
            if (!kArgb) s = toArgb(s);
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
        // Clear texels leave the pixels as they are, and opaque untinted ones replace them: the
        // arithmetic comes to just that, and most runs of a sprite are one or the other.
        uint32_t every = ~0u, some = 0;
        for (int i = 0; i < n; ++i)
            every &= texels[i], some |= texels[i];
        if (some >> 24 == 0) return;
        if (!tinted && !additive && every >> 24 == 0xFF) {
            if (argb) return static_cast<void>(std::memcpy(pixels, texels, 4 * size_t(n)));
            for (int i = 0; i < n; ++i)
                pixels[i] = toArgb(texels[i]);
            return;
        }
        if (!rounded) {
            for (int i = 0; i < n; ++i)
                truncated(argb ? texels[i] : toArgb(texels[i]), tinted, additive, pixels[i]);
            return;
        }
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
    // One ARGB texel over one pixel as SDL's blitter and the loop before GPU rounding did.
    void truncated(uint32_t texel, bool tinted, bool additive, uint32_t& pixel) const {
        const auto down = [](uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }; // x / 255, floor
        uint32_t sa = texel >> 24, sr = texel >> 16 & 0xFF, sg = texel >> 8 & 0xFF,
                 sb = texel & 0xFF;
        if (tinted) sr = down(sr * r), sg = down(sg * g), sb = down(sb * b), sa = down(sa * a);
        if (sa == 0) return;
        if (sa < 255) sr = down(sr * sa), sg = down(sg * sa), sb = down(sb * sa);
        const uint32_t da = pixel >> 24, dr = pixel >> 16 & 0xFF, dg = pixel >> 8 & 0xFF,
                       db = pixel & 0xFF;
        if (additive) {
            pixel = da << 24 | std::min(255u, dr + sr) << 16 | std::min(255u, dg + sg) << 8 |
                    std::min(255u, db + sb);
            return;
        }
        const uint32_t keep = 255 - sa;
        pixel = (sa + down(da * keep)) << 24 | (sr + down(dr * keep)) << 16 |
                (sg + down(dg * keep)) << 8 | (sb + down(db * keep));
    }
};

} // namespace

void drawMappedImage(SDL_Surface* frame, const SDL_Rect& clip, const SDL_Surface* image,
                     const uint8_t* shownTiles, const Rect& source, AffineTransform sourceToFrame,
                     Color4B tint, bool additive) {
    const DrawRules& rules = drawRules();
    if (!rules.subPixel) {
        // The source's corner moved onto a whole pixel, as SDL placed an image.
        const Vec2 corner = sourceToFrame.apply({source.minX(), source.minY()});
        sourceToFrame.tx += std::round(corner.x) - corner.x;
        sourceToFrame.ty += std::round(corner.y) - corner.y;
    }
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
    const Blender blend{tint.r, tint.g, tint.b, tint.a, rules.gpuRounding};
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
        constexpr int kRun = Sampler::kMaxRun;
        if (const uint32_t* texels = upright ? sample.centredRow(u, v, last - first) : nullptr) {
            // Every pixel on a texel's centre: the row's texels are blended as they are, and a
            // run's own texels tell faster than its tiles whether it is clear.
            for (int x = first; x < last; x += kRun)
                blend(argb, !plain, additive, texels + (x - first), pixel + (x - first),
                      std::min(kRun, last - x));
            continue;
        }
        // An upright row sees the same one or two rows of tiles all along.
        const uint8_t* upperTiles = nullptr;
        const uint8_t* lowerTiles = nullptr;
        if (shownTiles && upright) {
            upperTiles = shownTiles + footTile(v, 0, image->h) * tilesWide;
            lowerTiles = shownTiles + footTile(v, 1, image->h) * tilesWide;
        }
        const auto clear = [&](int n) {
            if (!upperTiles)
                return shownTiles && clearTiles(u, v, u + du * (n - 1), v + dv * (n - 1));
            const int tb = footTile(u + du * (n - 1), 1, image->w);
            for (int tx = footTile(u, 0, image->w); tx <= tb; ++tx)
                if (upperTiles[tx] | lowerTiles[tx]) return false;
            return true;
        };
        // A few pixels at a time, skipped whole where they only see clear texels.
        for (int x = first; x < last;) {
            const int n = std::min(kRun, last - x);
            if (clear(n)) {
                x += n;
                pixel += n;
                u += du * n;
                v += dv * n;
                continue;
            }
            // The texels first, then the blending: the loads do not wait on each other.
            uint32_t run[kRun];
            if (!rules.filtered)
                sample.nearestRun(u, v, du, dv, n, run);
            else if (upright)
                sample.uprightRun(u, v, n, run);
            else
                sample.run(u, v, du, dv, n, run);
            u += du * n;
            v += dv * n;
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
