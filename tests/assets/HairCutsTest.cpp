// Every hair cut where the scenes put it: one piece with the head, clear of the fixed buttons.

#include "FaceParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace assets_test {
namespace {

// The sizes of the image's 4-connected regions of pixels at least half opaque, largest first.
std::vector<int> solidRegions(const Placed& image) {
    const int w = image.width(), h = image.height();
    std::vector<char> solid(static_cast<size_t>(w) * h, 0);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            solid[row * w + col] =
                image.covers(image.left() + col + 0.5f, image.top() - row - 0.5f);
    std::vector<int> sizes, stack;
    for (int start = 0; start < w * h; ++start) {
        if (!solid[start]) continue;
        int size = 0;
        solid[start] = 0;
        stack.push_back(start);
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            ++size;
            const int col = p % w, row = p / w;
            const int next[4][2] = {{col - 1, row}, {col + 1, row}, {col, row - 1}, {col, row + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[0] >= w || n[1] < 0 || n[1] >= h) continue;
                const int q = n[1] * w + n[0];
                if (solid[q]) solid[q] = 0, stack.push_back(q);
            }
        }
        sizes.push_back(size);
    }
    std::sort(sizes.rbegin(), sizes.rend());
    return sizes;
}

// Bunches, buns and tails grow out of the cap: none floats beside the head as a blob of its own.
TEST(HairCuts, EveryCutIsOnePieceWithTheHead) {
    for (const HairCut& cut : hairCuts()) {
        const Placed hair(cut.name, 0.47f * kScreenW, cut.cy);
        ASSERT_TRUE(hair.loaded()) << cut.name;
        const std::vector<int> regions = solidRegions(hair);
        ASSERT_FALSE(regions.empty()) << cut.name;
        // Specks of a few pixels where two soft edges meet do not count.
        const auto pieces =
            std::count_if(regions.begin(), regions.end(), [](int n) { return n > 16; });
        EXPECT_EQ(pieces, 1) << cut.name << ": the second piece has "
                             << (regions.size() > 1 ? regions[1] : 0) << " pixels";
    }
}

// Every scene with a character puts its camera and menu buttons at (0.71 W, H / 1.19) and
// (0.82 W, H / 1.19), over the hair: no hair lies under either button's square.
TEST(HairCuts, NoCutLiesUnderTheCameraOrMenuButton) {
    const Placed camera("BaseScene/button_camera.png", 0.71f * kScreenW, kScreenH / 1.19f);
    const Placed menu("BaseScene/button_menu.png", 0.82f * kScreenW, kScreenH / 1.19f);
    ASSERT_TRUE(camera.loaded() && menu.loaded());
    auto under = [](const Placed& button, float x, float y) {
        return x >= button.left() && x < button.left() + button.width() && y <= button.top() &&
               y > button.top() - button.height();
    };
    for (const HairCut& cut : hairCuts()) {
        const Placed hair(cut.name, 0.47f * kScreenW, cut.cy);
        ASSERT_TRUE(hair.loaded()) << cut.name;
        int hidden = 0;
        hair.forEachPoint([&](float x, float y) {
            hidden += hair.at(x, y).a > 16 && (under(camera, x, y) || under(menu, x, y));
        });
        EXPECT_EQ(hidden, 0) << cut.name;
    }
}

} // namespace
} // namespace assets_test
