#pragma once

#include <string>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "render/TextureSlot.h"

struct SDL_Surface;

namespace engine {

// A decoded image as an RGBA surface; the renderer uploads it on first use.
// Minimal form for the renderer until the node library's texture replaces it.
class Texture2D : public Ref {
public:
    // Takes ownership of the surface (converted to RGBA); null gives a 0x0 texture.
    static Texture2D* createWithSurface(SDL_Surface* surface);
    ~Texture2D() override;

    SDL_Surface* getSurface() const { return surface_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    TextureSlot& rendererSlot() { return slot_; }

private:
    Texture2D() = default;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    TextureSlot slot_;
};

} // namespace engine
