#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "assets/Texture2D.h"
#include "core/RefPtr.h"

namespace engine {

// Images the game has just made, uploaded over the frames that follow, before they are first
// drawn: a scene built in one frame comes in under its transition without one frame doing all of
// its uploads. Each frame takes up to two images, the second only while the frame's uploads stay
// under kPixelsPerFrame, and only images made in an earlier frame (the frame that builds a scene
// is busy enough). An image drawn first is uploaded by its draw as before, and skipped here.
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
    // A texture nobody else holds any more (a label's text replaced or gone) is not uploaded,
    // and is not kept alive by waiting here.
    void dropUnused();

    struct Entry {
        RefPtr<Texture2D> texture;
        uint64_t frame = 0;
    };
    std::deque<Entry> queue_;
};

} // namespace engine
