#include "AheadUploads.h"

#include "TextureAccess.h"
#include "TextureSlot.h"

namespace engine {

void AheadUploads::add(Texture2D* texture, uint64_t frame) {
    if (!texture || !texture->getSurface()) return;
    std::shared_ptr<TextureSlot>& slot = TextureAccess::slot(*texture);
    if (!slot) slot = std::make_shared<TextureSlot>();
    queue_.push_back({texture, slot, frame});
}

void AheadUploads::run(uint64_t frame, const std::function<void(Texture2D*)>& upload) {
    int64_t pixels = 0;
    for (int images = 0; images < kImagesPerFrame;) {
        while (!queue_.empty() && queue_.front().alive.expired())
            queue_.pop_front();
        if (queue_.empty()) return;
        const Entry& next = queue_.front();
        if (next.frame >= frame) return;
        const int64_t size =
            int64_t(next.texture->getPixelsWide()) * int64_t(next.texture->getPixelsHigh());
        if (images > 0 && pixels + size > kPixelsPerFrame) return;
        pixels += size;
        upload(next.texture);
        queue_.pop_front();
        ++images;
    }
}

} // namespace engine
