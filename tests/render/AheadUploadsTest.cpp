// The frames after a scene is built upload its images before they are first drawn: never in the
// frame that made them, at most two a frame, a second only within the frame's pixel share.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "AheadUploads.h"
#include "assets/Texture2D.h"
#include "core/AutoreleasePool.h"
#include "core/RefPtr.h"

namespace {

using engine::AheadUploads;
using engine::RefPtr;
using engine::Texture2D;

RefPtr<Texture2D> image(int w, int h) {
    return Texture2D::createWithSurface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

TEST(AheadUploads, EachFrameTakesItsShareOfWhatEarlierFramesMade) {
    const int big = 1024; // a whole share alone
    struct Made {
        int frame, w, h;
    };
    struct Case {
        const char* what;
        std::vector<Made> made;
        std::vector<std::vector<int>> uploadedPerFrame; // indices into `made`, frames 0, 1, ...
    };
    const Case cases[] = {
        {"not in the frame that made them, then two a frame",
         {{0, 8, 8}, {0, 8, 8}, {0, 8, 8}, {1, 8, 8}},
         {{}, {0, 1}, {2, 3}, {}}},
        {"a big image goes alone, a small one after it waits",
         {{0, big, big}, {0, 8, 8}, {0, big, 1}, {0, big, 1}},
         {{}, {0}, {1, 2}, {3}}},
        {"an image without pixels is not queued", {{0, 0, 0}, {0, 8, 8}}, {{}, {1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AheadUploads uploads;
        std::vector<RefPtr<Texture2D>> textures;
        for (const Made& m : c.made)
            textures.push_back(m.w > 0 ? image(m.w, m.h)
                                       : RefPtr<Texture2D>(Texture2D::createWithSurface(nullptr)));
        for (size_t frame = 0; frame < c.uploadedPerFrame.size(); ++frame) {
            for (size_t i = 0; i < c.made.size(); ++i)
                if (c.made[i].frame == static_cast<int>(frame))
                    uploads.add(textures[i].get(), frame);
            std::vector<int> uploaded;
            uploads.run(frame, [&](Texture2D* t) {
                for (size_t i = 0; i < textures.size(); ++i)
                    if (textures[i].get() == t) uploaded.push_back(static_cast<int>(i));
            });
            EXPECT_EQ(uploaded, c.uploadedPerFrame[frame]) << "frame " << frame;
        }
        EXPECT_EQ(uploads.size(), 0u);
    }
    engine::AutoreleasePool::instance().drain();
}

// A label's text replaced (or the label or its scene gone) before its upload: its old texture is
// not uploaded, and the queue does not keep it alive.
TEST(AheadUploads, ATextureNobodyElseHoldsIsDroppedUnuploaded) {
    RefPtr<Texture2D> kept = image(8, 8), replaced = image(8, 8);
    engine::AutoreleasePool::instance().drain();
    AheadUploads uploads;
    uploads.add(replaced.get(), 0);
    uploads.add(kept.get(), 0);
    const int alive = engine::Ref::liveObjectCount();
    replaced.reset();
    EXPECT_EQ(engine::Ref::liveObjectCount(), alive - 1) << "freed while it waited";
    std::vector<Texture2D*> uploaded;
    uploads.run(1, [&](Texture2D* t) { uploaded.push_back(t); });
    EXPECT_EQ(uploaded, std::vector<Texture2D*>{kept.get()});
    EXPECT_EQ(uploads.size(), 0u);
    EXPECT_EQ(kept->referenceCount(), 1) << "the queue let go of what it uploaded";
}

} // namespace
