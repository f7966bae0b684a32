/*
 * Keeps an RGBA copy of an SDL surface and frees it with the texture.
 */
#include "nodes/Texture2D.h"

#include <SDL.h>

namespace engine {

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface) {
    auto* texture = new Texture2D();
    if (surface) {
        // Conversion makes a new surface, so the original is freed either way; on failure the size
        // stays 0x0.
        texture->surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
    }
    if (texture->surface_) {
        texture->width_ = texture->surface_->w;
        texture->height_ = texture->surface_->h;
    }
    return autoreleased(texture);
}

Texture2D::~Texture2D() {
    slot_.handle.reset(); // before the surface it was made from
    if (surface_) SDL_FreeSurface(surface_);
}

} // namespace engine
