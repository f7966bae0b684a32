// The images the scenes turn (the swinging tools and cards, the end game's frame as it comes in)
// keep a clear border: filtering fades their edges into it, where a shape cut off by the image's
// own edge shows a stair of whole pixels once turned.

#include "FaceParts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace assets_test {
namespace {

std::vector<std::string> turnedImages() {
    std::vector<std::string> names = {"2_FacialModeScene/1_SoapScene/Shower.png",
                                      "2_FacialModeScene/2_MaskScene/Mask_brush.png",
                                      "2_FacialModeScene/3_PimplePopperScene/Pimple_popper.png",
                                      "3_MakeupScene/Plucker-open.png", "4_EndGame/frame.png"};
    for (int card = 1; card <= 4; ++card)
        names.push_back("1_CharacterSelectionScene/skin_tone_" + std::to_string(card) + ".png");
    return names;
}

TEST(TurnedArt, EveryTurnedImageKeepsAClearBorder) {
    constexpr int kBorder = 1; // pixels; the filter reaches half a texel past the edge
    for (const std::string& name : turnedImages()) {
        const Placed image(name, 0, 0);
        ASSERT_TRUE(image.loaded()) << name;
        const int w = image.width(), h = image.height();
        int shown = 0;
        image.forEachPoint([&](float x, float y) {
            const int col = static_cast<int>(x - image.left()),
                      row = static_cast<int>(image.top() - y);
            const bool border =
                col < kBorder || row < kBorder || col >= w - kBorder || row >= h - kBorder;
            shown += border && image.at(x, y).a > 0;
        });
        EXPECT_EQ(shown, 0) << name << ": pixels on its edge that are not clear";
    }
}

} // namespace
} // namespace assets_test
