/*
 * Draws shapes and words into an in-memory RGBA picture and turns the result into PNG data. A
 * shape call supplies a bounding box and a function giving coverage from 0 to 1 at a point,
 * usually derived from a signed distance; a shared loop then blends colour in or takes alpha away.
 * Gradients and words skip that loop and blend pixel by pixel. Calls take effect in order, so
 * later shapes lie over earlier ones. Export works on a copy, so drawing can continue afterwards.
 * Opened fonts are shared by all canvases, so the font file must be set before any words are
 * measured or drawn.
 */
#include "Canvas.h"

#include "AlphaBleed.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace assets {
namespace {

std::string gFontFile;
// Keyed by size alone, so an entry stays tied to the font file that was set when it was opened.
std::map<int, TTF_Font*> gFonts;

TTF_Font* fontOfSize(int size) {
    auto it = gFonts.find(size);
    if (it != gFonts.end()) return it->second;
    TTF_Font* font = gFontFile.empty() ? nullptr : TTF_OpenFont(gFontFile.c_str(), size);
    if (!font)
        std::fprintf(stderr, "asset generator: no font %s: %s\n", gFontFile.c_str(),
                     TTF_GetError());
    // A failed open is stored as null too, so the message appears once per size and the file is
    // not tried again until closeFonts().
    gFonts[size] = font;
    return font;
}

float clamp01(float v) {
    return std::min(1.f, std::max(0.f, v));
}

// Coverage of a pixel from a signed distance (negative inside), one pixel of soft edge.
float edge(float distance) {
    // A pixel centre on the outline gets 0.5, half a pixel inside gets 1 and half a pixel outside
    // gets 0.
    return clamp01(0.5f - distance);
}

// Coverage that rises smoothly from the edge to full at `feather` points inside.
float softEdge(float distance, float feather) {
    // A feather below 1 counts as 1, which avoids dividing by zero. At 5 points inside with a
    // feather of 10, t is 0.5 and the result is 0.5.
    const float t = clamp01(-distance / std::max(feather, 1.f));
    return t * t * (3.f - 2.f * t);
}

float roundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    // A radius over half the shorter side would turn the inner rectangle inside out, so it is
    // capped there, giving a pill shape.
    r = std::min(r, std::min(w, h) * 0.5f);
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    // Measures from an inner rectangle shrunk by r, then takes r off again. For a 10 x 10 box at
    // the origin with r = 2, the point (12, 5) gives qx = 4, qy = -3 and a distance of 2; the
    // centre gives -3 - 2 = -5.
    const float qx = std::fabs(px - cx) - (w * 0.5f - r);
    const float qy = std::fabs(py - cy) - (h * 0.5f - r);
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - r;
}

float ellipseDistance(float px, float py, float cx, float cy, float rx, float ry) {
    const float nx = (px - cx) / rx, ny = (py - cy) / ry;
    // Exact for circles, an approximation otherwise. With radii 20 and 10, a point 2 pixels beyond
    // the long end gives (1.1 - 1) * 10 = 1, so edges are softer there.
    return (std::sqrt(nx * nx + ny * ny) - 1.f) * std::min(rx, ry);
}

bool insidePolygon(const std::vector<Point>& poly, float x, float y) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        // Even-odd rule: each edge crossed to the right of the point flips the answer, so doubly
        // covered areas become holes. The strict comparison on both ends skips horizontal edges,
        // which keeps the division below from hitting zero, and counts a shared corner once.
        if ((poly[i].y > y) != (poly[j].y > y) &&
            x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            inside = !inside;
    }
    return inside;
}

} // namespace

Colour rgb(uint32_t hex, uint8_t alpha) {
    // Each cast keeps the low 8 bits: 0xFF8040 gives 255, 128 and 64, and anything above the low
    // 24 bits is dropped.
    return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8),
            static_cast<uint8_t>(hex), alpha};
}

Colour mix(Colour a, Colour b, float t) {
    auto channel = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (y - x) * clamp01(t)));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

Colour lighter(Colour c, float amount) {
    // Passing on c.a keeps the transparency unchanged; only the colour moves.
    return mix(c, {255, 255, 255, c.a}, amount);
}
Colour darker(Colour c, float amount) {
    return mix(c, {0, 0, 0, c.a}, amount);
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
    if (surface_) SDL_FillRect(surface_, nullptr, 0);
}

Canvas::~Canvas() {
    if (surface_) SDL_FreeSurface(surface_);
}

void Canvas::blendPixel(int x, int y, Colour c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.f) return;
    uint8_t* p = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    const float sa = c.a / 255.f * coverage;
    const float da = p[3] / 255.f;
    // Source-over blending with colour stored unmultiplied, hence the division by oa. Opaque white
    // at coverage 0.5 on a clear pixel gives oa = 0.5, colour 255 and alpha 128, so soft edges do
    // not darken.
    const float oa = sa + da * (1.f - sa);
    // A fully transparent colour on a clear pixel would otherwise divide zero by zero.
    if (oa <= 0.f) return;
    auto blend = [&](uint8_t s, uint8_t d) {
        return static_cast<uint8_t>(std::lround((s * sa + d * da * (1.f - sa)) / oa));
    };
    p[0] = blend(c.r, p[0]);
    p[1] = blend(c.g, p[1]);
    p[2] = blend(c.b, p[2]);
    p[3] = static_cast<uint8_t>(std::lround(oa * 255.f));
}

template <typename Coverage>
void Canvas::paint(float x0, float y0, float x1, float y1, Colour colour, Coverage coverage) {
    if (!surface_) return;
    // The box grows by a pixel so the soft edge is not cut off, and is clipped to the picture.
    // Shapes partly or wholly outside are therefore fine.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x)
            blendPixel(x, y, colour, coverage(x + 0.5f, y + 0.5f));
}

template <typename Coverage>
void Canvas::erase(float x0, float y0, float x1, float y1, Coverage coverage) {
    if (!surface_) return;
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            uint8_t* p = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
            // Only alpha is scaled: 200 at coverage 0.25 becomes 150. The colour bytes stay, and
            // coverage must lie between 0 and 1.
            p[3] = static_cast<uint8_t>(std::lround(p[3] * (1.f - coverage(x + 0.5f, y + 0.5f))));
        }
    }
}

void Canvas::verticalGradient(Colour top, Colour bottom) {
    for (int y = 0; y < height_; ++y) {
        // Dividing by height_ - 1 makes the last row exactly the bottom colour; a one-row picture
        // takes the top colour.
        const Colour c =
            mix(top, bottom, height_ > 1 ? static_cast<float>(y) / (height_ - 1) : 0.f);
        for (int x = 0; x < width_; ++x)
            blendPixel(x, y, c, 1.f);
    }
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Colour colour) {
    // ellipseDistance divides by both radii, so an empty ellipse must stop here.
    if (rx <= 0.f || ry <= 0.f) return;
    paint(cx - rx, cy - ry, cx + rx, cy + ry, colour,
          [=](float x, float y) { return edge(ellipseDistance(x, y, cx, cy, rx, ry)); });
}

void Canvas::fillSoftEllipse(float cx, float cy, float rx, float ry, float feather, Colour colour) {
    if (rx <= 0.f || ry <= 0.f) return;
    // The fade lies wholly inside the outline. If the feather exceeds the smaller radius, even the
    // centre stays partly clear: radius 10 with feather 20 peaks at 0.5.
    paint(cx - rx, cy - ry, cx + rx, cy + ry, colour, [=](float x, float y) {
        return softEdge(ellipseDistance(x, y, cx, cy, rx, ry), feather);
    });
}

void Canvas::ring(float cx, float cy, float r, float thickness, Colour colour) {
    const float outer = r + thickness * 0.5f;
    paint(cx - outer, cy - outer, cx + outer, cy + outer, colour, [=](float x, float y) {
        // The band is centred on r: radius 20 with thickness 4 covers 18 to 22.
        return edge(std::fabs(std::hypot(x - cx, y - cy) - r) - thickness * 0.5f);
    });
}

void Canvas::fillRoundRect(float x, float y, float w, float h, float radius, Colour colour) {
    paint(x, y, x + w, y + h, colour,
          [=](float px, float py) { return edge(roundRectDistance(px, py, x, y, w, h, radius)); });
}

void Canvas::strokeRoundRect(float x, float y, float w, float h, float radius, float thickness,
                             Colour colour) {
    // Half the stroke falls outside the rectangle, so the painted box is widened by that much.
    const float half = thickness * 0.5f;
    paint(x - half, y - half, x + w + half, y + h + half, colour, [=](float px, float py) {
        return edge(std::fabs(roundRectDistance(px, py, x, y, w, h, radius)) - half);
    });
}

void Canvas::line(Point a, Point b, float thickness, Colour colour) {
    const float half = thickness * 0.5f;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    paint(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
          std::max(a.y, b.y) + half, colour, [=](float px, float py) {
              // Projects the pixel onto the segment and clamps to its ends, which gives round
              // caps. When both points coincide, t stays 0 and a dot is drawn.
              float t = length2 > 0.f ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0.f;
              t = clamp01(t);
              return edge(std::hypot(px - (a.x + t * dx), py - (a.y + t * dy)) - half);
          });
}

void Canvas::fillPolygon(const std::vector<Point>& points, Colour colour) {
    if (points.size() < 3) return;
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // 4 x 4 samples per pixel for soft edges.
    paint(x0, y0, x1, y1, colour, [&](float px, float py) {
        // Samples sit at -0.375, -0.125, 0.125 and 0.375 from the pixel centre on both axes; 8
        // hits out of 16 give coverage 0.5.
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
            for (int sx = 0; sx < 4; ++sx)
                hits += insidePolygon(points, px - 0.375f + sx * 0.25f, py - 0.375f + sy * 0.25f);
        return hits / 16.f;
    });
}

void Canvas::eraseEllipse(float cx, float cy, float rx, float ry) {
    erase(cx - rx, cy - ry, cx + rx, cy + ry,
          [=](float x, float y) { return edge(ellipseDistance(x, y, cx, cy, rx, ry)); });
}

void Canvas::eraseRoundRect(float x, float y, float w, float h, float radius) {
    erase(x, y, x + w, y + h,
          [=](float px, float py) { return edge(roundRectDistance(px, py, x, y, w, h, radius)); });
}

void Canvas::eraseSoftEllipse(float cx, float cy, float rx, float ry, float feather) {
    erase(cx - rx, cy - ry, cx + rx, cy + ry, [=](float x, float y) {
        return softEdge(ellipseDistance(x, y, cx, cy, rx, ry), feather);
    });
}

int Canvas::fittingSize(const std::string& words, int size, float maxWidth) {
    // Starting from 12 this measures 12, 10 and 8, then returns 6 unmeasured if none fits. A
    // maxWidth of zero or less means no limit.
    for (; size > 6; size -= 2) {
        TTF_Font* font = fontOfSize(size);
        int w = 0, h = 0;
        if (!font || TTF_SizeUTF8(font, words.c_str(), &w, &h) != 0) break;
        if (maxWidth <= 0.f || w <= maxWidth) break;
    }
    return size;
}

void Canvas::text(const std::string& words, float cx, float cy, int size, Colour colour,
                  float maxWidth) {
    if (words.empty() || !surface_) return;
    TTF_Font* font = nullptr;
    int w = 0, h = 0;
    // If no size fits, the loop ends with the last font tried still in hand, and the words are
    // drawn with it, wider than maxWidth.
    for (; size >= 6; size -= 2) {
        font = fontOfSize(size);
        if (!font || TTF_SizeUTF8(font, words.c_str(), &w, &h) != 0) return;
        if (maxWidth <= 0.f || w <= maxWidth) break;
    }
    if (!font) return;
    // Rendered in white because only the alpha is used, as coverage; the requested colour comes in
    // when blending.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, words.c_str(), {255, 255, 255, 255});
    if (!rendered) return;
    // Converting puts alpha in the fourth byte of each pixel, where the loop below reads it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    const int left = static_cast<int>(std::lround(cx - rgba->w * 0.5f));
    const int top = static_cast<int>(std::lround(cy - rgba->h * 0.5f));
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            blendPixel(left + x, top + y, colour, row[x * 4 + 3] / 255.f);
    }
    SDL_FreeSurface(rgba);
}

SDL_Surface* Canvas::bledCopy() const {
    SDL_Surface* copy = surface_ ? SDL_DuplicateSurface(surface_) : nullptr;
    if (copy)
        bleedIntoClearPixels(static_cast<uint8_t*>(copy->pixels), width_, height_, copy->pitch);
    return copy;
}

bool Canvas::savePng(const std::string& path) const {
    SDL_Surface* bled = bledCopy();
    const bool saved = bled && IMG_SavePNG(bled, path.c_str()) == 0;
    if (bled) SDL_FreeSurface(bled);
    return saved;
}

std::vector<unsigned char> Canvas::encodePng() const {
    std::vector<unsigned char> bytes;
    SDL_Surface* bled = bledCopy();
    if (!bled) return bytes;
    // Room for an uncompressed picture plus headers; the encoder never needs more.
    std::vector<unsigned char> buffer(static_cast<size_t>(width_) * height_ * 4 + 65536);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (out) {
        // The 0 leaves the stream open, so its position can still be read as the number of bytes
        // written.
        if (IMG_SavePNG_RW(bled, out, 0) == 0) {
            const Sint64 size = SDL_RWtell(out);
            if (size > 0) bytes.assign(buffer.begin(), buffer.begin() + size);
        }
        SDL_RWclose(out);
    }
    SDL_FreeSurface(bled);
    return bytes;
}

void Canvas::setFontFile(const std::string& path) {
    // Only stores the path; fonts open on first use, and sizes already open keep their old font
    // until closeFonts().
    gFontFile = path;
}

void Canvas::closeFonts() {
    // Must run before SDL_ttf is shut down. Words drawn later would reopen their sizes from the
    // stored path.
    for (auto& [size, font] : gFonts)
        if (font) TTF_CloseFont(font);
    gFonts.clear();
}

} // namespace assets
