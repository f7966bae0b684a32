#pragma once

#include <memory>

#include "assets/Texture2D.h"

namespace engine {

struct TextureSlot;

// What of a texture only the renderer may touch: its upload slot, and the decoded pixels it lets
// go once a GPU holds the image.
struct TextureAccess {
    static std::shared_ptr<TextureSlot>& slot(Texture2D& texture) { return texture.slot_; }
    static bool dropPixels(Texture2D& texture) { return texture.dropPixels(); }
    static bool restorePixels(Texture2D& texture) { return texture.restorePixels(); }
    static bool pixelsDropped(const Texture2D& texture) { return texture.pixelsDropped(); }
};

} // namespace engine
