#pragma once

#include <memory>

#include "assets/Texture2D.h"

struct SDL_Surface;

namespace engine {

struct TextureSlot;

// What of a texture only the renderer may touch: its upload slot and the pixels it lends it.
struct TextureAccess {
    static std::shared_ptr<TextureSlot>& slot(Texture2D& texture) { return texture.slot_; }
    static void lendPixels(Texture2D& texture, SDL_Surface* view) { texture.lendPixels(view); }
    static void ownPixels(Texture2D& texture) { texture.ownPixels(); }
};

} // namespace engine
