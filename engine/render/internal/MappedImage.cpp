#include "MappedImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// x / 255 rounded down, exactly, for x <= 255 * 255.
inline uint32_t div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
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

// The texel a 16.16 coordinate falls on, kept within [lo, hi).
inline int texelIndex(int64_t fixed, int lo, int hi) {
    return static_cast<int>(std::min<int64_t>(std::max<int64_t>(fixed >> 16, lo), hi - 1));
}

// One texel over one ARGB8888 pixel. Texels are RGBA32 (r, g, b, a from the low byte) or, for an
// image the renderer holds in its own format (TextureAccess::lendPixels), ARGB8888 like the frame.
struct Blender {
    uint32_t r, g, b, a; // the tint, 0..255
    bool additive;
    bool plain; // no tint: opaque texels replace the pixel
    bool argb;  // the texels' format

    inline void operator()(uint32_t texel, uint32_t& pixel) const {
        uint32_t sa = texel >> 24;
        if (sa == 0) return;
        uint32_t sr = argb ? texel >> 16 & 0xFF : texel & 0xFF, sg = texel >> 8 & 0xFF,
                 sb = argb ? texel & 0xFF : texel >> 16 & 0xFF;
        if (plain && sa == 255 && !additive) {
            pixel = argb ? texel : 0xFF000000u | sr << 16 | sg << 8 | sb;
            return;
        }
        if (!plain) {
            sr = div255(sr * r);
            sg = div255(sg * g);
            sb = div255(sb * b);
            sa = div255(sa * a);
            if (sa == 0) return;
        }
        if (sa < 255) {
            sr = div255(sr * sa);
            sg = div255(sg * sa);
            sb = div255(sb * sa);
        }
        const uint32_t da = pixel >> 24, dr = pixel >> 16 & 0xFF, dg = pixel >> 8 & 0xFF,
                       db = pixel & 0xFF;
        if (additive) {
            pixel = da << 24 | std::min(255u, dr + sr) << 16 | std::min(255u, dg + sg) << 8 |
                    std::min(255u, db + sb);
            return;
        }
        const uint32_t keep = 255 - sa;
        pixel = (sa + div255(da * keep)) << 24 | (sr + div255(dr * keep)) << 16 |
                (sg + div255(dg * keep)) << 8 | (sb + div255(db * keep));
    }
};

} // namespace

void drawMappedImage(SDL_Surface* frame, const SDL_Rect& clip, const SDL_Surface* image,
                     const uint8_t* shownTiles, const Rect& source,
                     const AffineTransform& sourceToFrame, Color4B tint, bool additive) {
    const float det = sourceToFrame.a * sourceToFrame.d - sourceToFrame.b * sourceToFrame.c;
    if (det == 0 || tint.a == 0 || source.size.width <= 0 || source.size.height <= 0) return;
    // Texels that may be read: the source rectangle's, inside the image.
    const int u0 = std::max(0, static_cast<int>(std::floor(source.minX())));
    const int v0 = std::max(0, static_cast<int>(std::floor(source.minY())));
    const int u1 = std::min(image->w, static_cast<int>(std::ceil(source.maxX())));
    const int v1 = std::min(image->h, static_cast<int>(std::ceil(source.maxY())));
    if (u1 <= u0 || v1 <= v0) return;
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
    const auto* texels = static_cast<const uint8_t*>(image->pixels);
    const int pitch = image->pitch;
    // Texel coordinates step in 16.16 fixed point along a row, wide enough for any shrinking.
    constexpr float kOne = 65536.0f;
    const int64_t du = std::llround(double(toSource.a) * kOne);
    const int64_t dv = std::llround(double(toSource.b) * kOne);
    const int tilesWide = (image->w + kTileSide - 1) / kTileSide;
    // The fixed-point range whose texels lie in [u0, u1) x [v0, v1).
    const int64_t uLo = int64_t(u0) << 16, uHi = int64_t(u1) << 16;
    const int64_t vLo = int64_t(v0) << 16, vHi = int64_t(v1) << 16;
    const auto clearTiles = [&](int64_t ua, int64_t va, int64_t ub, int64_t vb) {
        // Texels (ua, va) .. (ub, vb) in fixed point; the segment between them lies in the box of
        // their tiles, which is clear when its at most two by two tiles are.
        const auto tileU = [&](int64_t f) { return texelIndex(f, u0, u1) / kTileSide; };
        const auto tileV = [&](int64_t f) { return texelIndex(f, v0, v1) / kTileSide; };
        int ta = tileU(ua), tb = tileU(ub), sa = tileV(va), sb = tileV(vb);
        if (ta > tb) std::swap(ta, tb);
        if (sa > sb) std::swap(sa, sb);
        if (tb - ta > 1 || sb - sa > 1) return false;
        for (int ty = sa; ty <= sb; ++ty)
            for (int tx = ta; tx <= tb; ++tx)
                if (shownTiles[ty * tilesWide + tx]) return false;
        return true;
    };
    const Blender blend{tint.r,
                        tint.g,
                        tint.b,
                        tint.a,
                        additive,
                        plain,
                        image->format->format == SDL_PIXELFORMAT_ARGB8888};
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
        constexpr int kRun = 8;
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
            const int64_t ue = u + du * (n - 1), ve = v + dv * (n - 1);
            if (std::min(u, ue) >= uLo && std::max(u, ue) < uHi && std::min(v, ve) >= vLo &&
                std::max(v, ve) < vHi) {
                // Both ends inside the source: so is every texel between them.
                for (int i = 0; i < n; ++i, u += du, v += dv)
                    std::memcpy(&run[i],
                                texels + static_cast<int>(v >> 16) * pitch +
                                    static_cast<int>(u >> 16) * 4,
                                4);
            } else {
                for (int i = 0; i < n; ++i, u += du, v += dv) {
                    // Rounding at the span's ends may step a hair outside the source: stay inside.
                    const int tu = texelIndex(u, u0, u1), tv = texelIndex(v, v0, v1);
                    std::memcpy(&run[i], texels + tv * pitch + tu * 4, 4);
                }
            }
            for (int i = 0; i < n; ++i)
                blend(run[i], pixel[i]);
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
