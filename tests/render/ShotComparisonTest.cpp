#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "ShotComparison.h"

namespace {

// A 64 x 64 grey picture with a bright 20 x 20 square at (20, 20).
shots::Image square(int shiftX = 0) {
    shots::Image image{64, 64, std::vector<uint8_t>(64 * 64 * 4)};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 20 + shiftX && x < 40 + shiftX && y >= 20 && y < 40;
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * 64 + x) * 4];
            p[0] = p[1] = p[2] = inside ? 230 : 60;
            p[3] = 255;
        }
    return image;
}

struct Case {
    const char* name;
    std::function<void(shots::Image&)> change;
    bool passes;
};

// What the two thresholds each catch: a moved edge fails the share of pixels within the
// tolerance; a small shift over a region fails its mean, though every pixel is within it.
TEST(ShotComparison, TellsTheSamePictureFromAMovedOrTintedOne) {
    const Case cases[] = {
        {"identical", [](shots::Image&) {}, true},
        {"every pixel 8 levels up, mean stays", // alternating +8 / -8 keeps every mean
         [](shots::Image& i) {
             for (size_t k = 0; k < i.rgba.size(); k += 4)
                 i.rgba[k] = uint8_t(i.rgba[k] + ((k / 4) % 2 ? 8 : -8));
         },
         true},
        {"one region 3 levels brighter",
         [](shots::Image& i) {
             for (int y = 0; y < 32; ++y)
                 for (int x = 0; x < 32; ++x)
                     i.rgba[(static_cast<size_t>(y) * 64 + x) * 4 + 1] += 3;
         },
         false},
        {"square a pixel to the right", [](shots::Image& i) { i = square(1); }, false},
        {"one pixel 255 levels off", [](shots::Image& i) { i.rgba[(10 * 64 + 10) * 4] = 255; },
         true},
        {"not the same size", [](shots::Image& i) { i.width = 32; }, false},
    };
    for (const Case& c : cases) {
        shots::Image changed = square();
        c.change(changed);
        const shots::Difference d = shots::compare(square(), changed);
        EXPECT_EQ(shots::passes(d), c.passes) << c.name << ": " << shots::describe(d);
    }
}

TEST(ShotComparison, SaysWhereTheWorstRegionIs) {
    shots::Image changed = square();
    for (int y = 40; y < 64; ++y)
        for (int x = 32; x < 64; ++x)
            changed.rgba[(static_cast<size_t>(y) * 64 + x) * 4 + 2] -= 5;
    const shots::Difference d = shots::compare(square(), changed);
    EXPECT_EQ(d.regionX, 32);
    EXPECT_EQ(d.regionY, 32);
    EXPECT_NEAR(d.worstRegion, 5 * 24.0 / 32.0, 1e-9);
    EXPECT_EQ(d.worstLevel, 5);
}

} // namespace
