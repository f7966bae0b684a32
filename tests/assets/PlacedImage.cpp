/*
 * Decodes an image into an RGBA surface and looks up points of a y-up screen in it. Both
 * constructors end in adopt, which sets the left and top edges that at and forEachPoint count
 * from. A failed decode leaves the surface null, so the size is 0 and lookups are transparent.
 */
#include "PlacedImage.h"

#include "PackFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace assets_test {

Placed::Placed(const std::string& name, float cx, float cy) {
    adopt(IMG_Load(resolve(name).c_str()), cx, cy);
}

Placed::Placed(const std::vector<unsigned char>& encoded, float cx, float cy) {
    SDL_RWops* in = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    adopt(in ? IMG_Load_RW(in, 1) : nullptr, cx, cy);
}

void Placed::adopt(SDL_Surface* decoded, float cx, float cy) {
    if (decoded) {
        rgba_ = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
    }
    if (rgba_) {
        left_ = cx - rgba_->w / 2.f;
        top_ = cy + rgba_->h / 2.f;
    }
}

Placed::~Placed() {
    SDL_FreeSurface(rgba_);
}

int Placed::width() const {
    return rgba_ ? rgba_->w : 0;
}

int Placed::height() const {
    return rgba_ ? rgba_->h : 0;
}

Rgba Placed::at(float x, float y) const {
    const int col = static_cast<int>(x - left_), row = static_cast<int>(top_ - y);
    // The left and top edges are tested on the floats because the cast truncates toward zero: a
    // point 0.5 outside would land in column 0.
    if (!rgba_ || x < left_ || y > top_ || col >= rgba_->w || row >= rgba_->h) return {};
    const auto* p = static_cast<const uint8_t*>(rgba_->pixels) + row * rgba_->pitch + col * 4;
    return {p[0], p[1], p[2], p[3]};
}

Extent Placed::extent(uint8_t alpha) const {
    Extent e;
    forEachPoint([&](float cx, float cy) {
        if (at(cx, cy).a < alpha) return;
        const float x = cx - 0.5f, y = cy + 0.5f; // the pixel's top-left corner
        // The first hit replaces the zero box, which would otherwise stretch the extent to the
        // origin.
        if (e.empty) e = {x, x + 1, y - 1, y, false};
        e.left = std::min(e.left, x), e.right = std::max(e.right, x + 1);
        e.bottom = std::min(e.bottom, y - 1), e.top = std::max(e.top, y);
    });
    return e;
}

} // namespace assets_test
