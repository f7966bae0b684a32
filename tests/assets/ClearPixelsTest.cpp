// Sprites are filtered on straight alpha, so the colour of a clear pixel beside a visible one is
// mixed into every scaled, turned or sub-pixel edge. A clear pixel outside the colours of its
// visible neighbours (black, say) makes the edge darker or brighter than both the sprite and what
// lies under it.

#include "PackFiles.h"
#include "ParticleFile.h"
#include "PlacedImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace assets_test {
namespace {

constexpr int kLevels = 2; // rounding of the neighbours' mean

struct Offence {
    int count = 0;
    int worst = 0; // levels outside the neighbours' colours
};

// Clear pixels whose RGB lies outside the range of their visible 8-neighbours' RGB.
Offence clearPixelsOffColour(const Placed& image) {
    const int w = image.width(), h = image.height();
    auto pixel = [&](int col, int row) {
        return image.at(image.left() + col + 0.5f, image.top() - row - 0.5f);
    };
    Offence off;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const Rgba c = pixel(col, row);
            if (c.a != 0) continue;
            int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
            bool beside = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = col + dx, y = row + dy;
                    if (x < 0 || y < 0 || x >= w || y >= h) continue;
                    const Rgba n = pixel(x, y);
                    if (n.a == 0) continue;
                    beside = true;
                    const int rgb[3] = {n.r, n.g, n.b};
                    for (int k = 0; k < 3; ++k)
                        lo[k] = std::min(lo[k], rgb[k]), hi[k] = std::max(hi[k], rgb[k]);
                }
            if (!beside) continue;
            const int mine[3] = {c.r, c.g, c.b};
            int outside = 0;
            for (int k = 0; k < 3; ++k)
                outside = std::max({outside, lo[k] - mine[k], mine[k] - hi[k]});
            if (outside > kLevels) ++off.count, off.worst = std::max(off.worst, outside);
        }
    return off;
}

TEST(ClearPixels, TakeTheColourOfTheirVisibleNeighbours) {
    const std::vector<std::string>& names = packNames();
    ASSERT_FALSE(names.empty()) << "no pack at " << packRoot();
    int images = 0;
    for (const std::string& name : names) {
        if (name.rfind("Images/", 0) == 0) continue; // the same files under their other name
        const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
        const bool plist = name.size() > 6 && name.compare(name.size() - 6, 6, ".plist") == 0;
        if (!png && !plist) continue;
        std::vector<unsigned char> carried;
        if (plist) {
            carried = embeddedImage(plistValues(resolve(name)));
            if (carried.empty()) continue;
        }
        const Placed image = plist ? Placed(carried, 0, 0) : Placed(name, 0, 0);
        ASSERT_TRUE(image.loaded()) << name;
        ++images;
        const Offence off = clearPixelsOffColour(image);
        EXPECT_EQ(off.count, 0) << name << ": clear pixels up to " << off.worst
                                << " levels off their neighbours' colours";
    }
    EXPECT_GT(images, 200);
}

} // namespace
} // namespace assets_test
