// The catalogs' grid thumbnails, which the make-up grid shows at full size and the daily bonus
// board at 0.45 in its day boxes: the item itself fills most of its tile.

#include "PlacedImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace assets_test {
namespace {

const char* const kCatalogs[][2] = {{"Blush", "blush"},       {"EyeShades", "eyeshade"},
                                    {"Lipstick", "lipstick"}, {"Lenses", "lense"},
                                    {"Earings", "earing"},    {"Accessories", "accessory"},
                                    {"Hair", "hair"}};

// Points 6 pixels inside the tile's rounded outline, every way: past its opaque border.
bool wellInside(const Placed& image, float x, float y) {
    const float d = 6, e = 4.3f;
    const float probes[8][2] = {{d, 0}, {-d, 0}, {0, d},  {0, -d},
                                {e, e}, {e, -e}, {-e, e}, {-e, -e}};
    return std::all_of(std::begin(probes), std::end(probes),
                       [&](const float* p) { return image.covers(x + p[0], y + p[1]); });
}

// The tile is translucent white (its alpha under 250) inside an opaque border; the item is drawn
// opaque over it. Its extent is read inside the border, leaving out the lower right quarter where
// the number badge lies, so the badge never counts as the item.
TEST(Thumbnails, EachItemFillsMostOfItsTile) {
    for (const auto& catalog : kCatalogs)
        for (int n = 1; n <= 9; ++n) {
            const std::string name = std::string("Grid/") + catalog[0] + "/" + catalog[1] + "_" +
                                     std::to_string(n) + "_grid.png";
            const Placed thumbnail(name, 0, 0);
            ASSERT_TRUE(thumbnail.loaded()) << name;
            const Extent tile = thumbnail.extent(128);
            ASSERT_FALSE(tile.empty) << name;
            const float side = std::min(tile.right - tile.left, tile.top - tile.bottom);
            const float midX = 0.5f * (tile.left + tile.right),
                        midY = 0.5f * (tile.bottom + tile.top);
            Extent item;
            thumbnail.forEachPoint([&](float x, float y) {
                if ((x > midX && y < midY) || thumbnail.at(x, y).a < 250) return;
                if (!wellInside(thumbnail, x, y)) return;
                if (item.empty) item = {x, x, y, y, false};
                item.left = std::min(item.left, x), item.right = std::max(item.right, x);
                item.bottom = std::min(item.bottom, y), item.top = std::max(item.top, y);
            });
            ASSERT_FALSE(item.empty) << name;
            const float wide = item.right - item.left + 1, high = item.top - item.bottom + 1;
            // At 0.45 on the board: the longer side at least 31 of the tile's 40 pixels.
            EXPECT_GE(std::max(wide, high), 0.78f * side) << name << ": " << wide << " x " << high;
            EXPECT_GE(std::min(wide, high), 0.3f * side) << name << ": " << wide << " x " << high;
        }
}

} // namespace
} // namespace assets_test
