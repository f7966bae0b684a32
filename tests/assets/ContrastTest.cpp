// What a child must tell apart stands out: the marks of the facial treatment on every skin tone,
// the end game's frame from every character's dress, the loading spinner from both splashes.

#include "FaceParts.h"

#include <gtest/gtest.h>

#include <string>

namespace assets_test {
namespace {

constexpr float kEnough = 2.f;

// Dirt is dark all over; a pimple has a dark rim and a pale head, so on any skin at least one of
// them stands out. Either way a good share of the mark's solid pixels must reach the contrast.
TEST(Contrast, FacialMarksStandOutOnEverySkin) {
    const struct {
        const char* name;
        float share; // of the solid pixels that must stand out
    } marks[] = {{"2_FacialModeScene/1_SoapScene/Dirt.png", 0.95f},
                 {"2_FacialModeScene/3_PimplePopperScene/Pimple.png", 0.25f}};
    for (const auto& mark : marks) {
        const Placed image(mark.name, 0, 0);
        ASSERT_TRUE(image.loaded()) << mark.name;
        for (const char* id : kCharacters) {
            const Rgba skin = skinOf(id);
            int solid = 0, standing = 0;
            image.forEachPoint([&](float x, float y) {
                const Rgba p = image.at(x, y);
                if (p.a < 128) return;
                ++solid;
                standing += contrast(composite(p, skin, 255), skin) >= kEnough;
            });
            ASSERT_GT(solid, 0) << mark.name;
            EXPECT_GE(standing, mark.share * solid)
                << mark.name << " on character " << id << ": " << standing << " of " << solid;
        }
    }
}

// Where the window of the frame meets the dress under it, the frame's edge and the dress stand
// apart on every character.
TEST(Contrast, TheEndGameFrameStandsApartFromEveryDress) {
    const Placed frame("4_EndGame/frame.png", kScreenW / 2, kScreenH / 2);
    ASSERT_TRUE(frame.loaded());
    for (const char* id : kCharacters) {
        const Placed dress(characterPart(id, "dress.png"), 0.492f * kFaceW, 150);
        ASSERT_TRUE(dress.loaded());
        int edge = 0, apart = 0;
        frame.forEachPoint([&](float x, float y) {
            const Rgba rim = frame.at(x, y);
            if (rim.a < 255) return;
            for (const auto& step : {std::pair<float, float>{0, 3}, {3, 0}, {-3, 0}}) {
                const float wx = x + step.first, wy = y + step.second;
                const Rgba under = dress.at(wx, wy);
                if (frame.at(wx, wy).a != 0 || under.a < 255) continue;
                ++edge;
                apart += contrast(rim, under) >= kEnough;
            }
        });
        ASSERT_GT(edge, 100) << "character " << id << ": the dress meets the frame";
        EXPECT_GE(apart, 0.95f * edge) << "character " << id << ": " << apart << " of " << edge;
    }
}

// The loading screen turns the spinner at (0.5 W, 0.225 H), at 0.45, over either splash: its
// leading dot stands out from the splash there at 3 or more.
TEST(Contrast, TheLoadingSpinnerShowsOnBothSplashes) {
    const Placed spinner("CrossPromoX/loading_circle.png", 0, 0);
    ASSERT_TRUE(spinner.loaded());
    Rgba lead;
    spinner.forEachPoint([&](float x, float y) {
        const Rgba p = spinner.at(x, y);
        if (p.a == 255) lead = p;
    });
    ASSERT_EQ(lead.a, 255) << "a solid dot";
    for (const char* splash : {"CrossPromoX/splash-fizzwick-portrait.png",
                               "CrossPromoX/splash-brivoapps-portrait.png"}) {
        const Placed background(splash, kScreenW / 2, kScreenH / 2);
        ASSERT_TRUE(background.loaded()) << splash;
        const Rgba under = background.at(0.5f * kScreenW, 0.225f * kScreenH);
        EXPECT_GE(contrast(lead, under), 3.f) << splash;
    }
}

} // namespace
} // namespace assets_test
