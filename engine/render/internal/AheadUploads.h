#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "assets/Texture2D.h"

namespace engine {

struct TextureSlot;

// Images the game has just made, uploaded over the frames that follow, before they are first
// drawn: a scene built in one frame comes in under its transition without one frame doing all of
// its uploads. Each frame takes up to two images, the second only while the frame's uploads stay
// under kPixelsPerFrame, and only images made in an earlier frame (the frame that builds a scene
// is busy enough). An image drawn first is uploaded by its draw as before, and skipped here. The
// queue does not keep an image alive: one released before its turn (its scene went, or frames
// were not drawn for a while) is passed over.
class AheadUploads {
public:
    static constexpr int kImagesPerFrame = 2;
    static constexpr int64_t kPixelsPerFrame = 1 << 20;

    void add(Texture2D* texture, uint64_t frame);
    // Hands `upload` what is due at `frame`, within the frame's share.
    void run(uint64_t frame, const std::function<void(Texture2D*)>& upload);
    void clear() { queue_.clear(); }
    size_t size() const { return queue_.size(); }

private:
    // A texture released before its turn (a label's text replaced, a scene gone) is not
    // uploaded: the queue holds it weakly, through the slot the texture owns.
    void dropUnused();

    struct Entry {
        Texture2D* texture = nullptr; // alive while `alive` is: the texture owns its slot
        std::weak_ptr<TextureSlot> alive;
        uint64_t frame = 0;
    };
    std::deque<Entry> queue_;
};

} // namespace engine
