/*
 * Queues textures with their frame number and later hands them, oldest first, to the caller's
 * upload function.
 */
#include "AheadUploads.h"

#include <algorithm>

#include "TextureAccess.h"
#include "TextureSlot.h"

namespace engine {

void AheadUploads::dropUnused() {
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [](const Entry& e) { return e.alive.expired(); }),
                 queue_.end());
}

void AheadUploads::add(Texture2D* texture, uint64_t frame) {
    dropUnused();
    if (!texture || !texture->getSurface()) return;
    std::shared_ptr<TextureSlot>& slot = TextureAccess::slot(*texture);
    // Without a slot the weak pointer would count as expired, and the next pruning would drop the
    // entry.
    if (!slot) slot = std::make_shared<TextureSlot>();
    queue_.push_back({texture, slot, frame});
}

void AheadUploads::run(uint64_t frame, const std::function<void(Texture2D*)>& upload) {
    dropUnused();
    int64_t pixels = 0;
    for (int images = 0; images < kImagesPerFrame && !queue_.empty(); ++images) {
        const Entry& next = queue_.front();
        // Stopping here relies on entries being added in frame order.
        if (next.frame >= frame) return;
        const int64_t size =
            int64_t(next.texture->getPixelsWide()) * int64_t(next.texture->getPixelsHigh());
        // The first image is exempt, so a 2048 x 2048 one cannot block the queue.
        if (images > 0 && pixels + size > kPixelsPerFrame) return;
        pixels += size;
        upload(next.texture);
        queue_.pop_front();
    }
}

} // namespace engine
