#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A texture's upload on one renderer. Texture2D owns one; only the renderer reads or fills it.
// The handle's deleter frees the GPU copy, and only while that renderer still exists.
struct TextureSlot {
    uint64_t rendererId = 0;
    std::shared_ptr<void> handle;
    // Offscreen: which tiles of the image are not clear (render/MappedImage.h), made the first
    // time the image is drawn turned.
    std::vector<uint8_t> shownTiles;
};

} // namespace engine
