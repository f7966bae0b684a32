/*
 * Wraps an SDL surface as a texture whose pixels can be freed and later decoded again from its
 * file. Size and coverage stay behind when the pixels go, so layout and drawing can go on using
 * them. restorePixels() undoes dropPixels().
 */
#include "assets/Texture2D.h"

#include <SDL.h>

#include "ImageCoverage.h"
#include "assets/ImageDecoder.h"
#include "core/Director.h"
#include "core/Log.h"

namespace engine {
// Takes over the surface: it is kept or, once converted, freed. With a null surface or a failed
// conversion a texture still comes back, without pixels.
Texture2D* Texture2D::createWithSurface(SDL_Surface* surface, float pixelsPerPoint) {
    auto* texture = new Texture2D();
    texture->pixelsPerPoint_ = pixelsPerPoint;
    if (surface) {
        // Both keep a pixel in four bytes, alpha last: what the renderer and the coverage read.
        const uint32_t format = surface->format->format;
        texture->surface_ = format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_ARGB8888
                                ? surface
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (texture->surface_ != surface) SDL_FreeSurface(surface);
    }
    if (texture->surface_) {
        texture->width_ = texture->surface_->w;
        texture->height_ = texture->surface_->h;
    }
    return autoreleased(texture);
}

Texture2D::~Texture2D() {
    slot_.reset(); // before the surface it was made from
    if (surface_) SDL_FreeSurface(surface_);
}

bool Texture2D::dropPixels() {
    // Without a path there would be nothing to decode the pixels from again.
    if (!surface_ || path_.empty()) return false;
    coverage(); // kept: drawing needs it without the pixels
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    dropped_ = true;
    return true;
}

bool Texture2D::restorePixels() {
    // For a texture that was not dropped, this just tells whether it has pixels.
    if (!dropped_) return surface_ != nullptr;
    SDL_Surface* decoded = decodeImageFile(path_);
    SDL_Surface* rgba = decoded && decoded->format->format != SDL_PIXELFORMAT_RGBA32
                            ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0)
                            : decoded;
    if (rgba != decoded && decoded) SDL_FreeSurface(decoded);
    // The file may have changed since; another size would contradict the width, height and
    // coverage kept from the first decode. dropped_ stays set on failure, so a later call tries
    // again.
    if (!rgba || rgba->w != width_ || rgba->h != height_) {
        log("Texture2D: cannot decode %s again", path_.c_str());
        if (rgba) SDL_FreeSurface(rgba);
        return false;
    }
    surface_ = rgba;
    dropped_ = false;
    return true;
}

const ImageCoverage& Texture2D::coverage() {
    if (!coverageKnown_) setCoverage(measureCoverage(surface_));
    return coverage_;
}

void Texture2D::setCoverage(const ImageCoverage& coverage) {
    coverage_ = coverage;
    coverageKnown_ = true;
}

float Texture2D::getPixelsPerPoint() const {
    // A density of zero or less means the director's scale factor applies, read at each call. The
    // result is always above zero, so getContentSize() can divide by it: 200 pixels at 2 per point
    // are 100 points.
    if (pixelsPerPoint_ > 0) return pixelsPerPoint_;
    const float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0 ? scale : 1.0f;
}

Size Texture2D::getContentSize() const {
    const float scale = getPixelsPerPoint();
    return Size(float(width_) / scale, float(height_) / scale);
}

} // namespace engine
