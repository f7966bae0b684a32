// What a child must tell apart stands out: the marks of the facial treatment (dirt, pimples,
// steam) on every skin tone, the end game's frame from every character's dress, the loading
// spinner from both splashes.

#include "FaceParts.h"
#include "PackFiles.h"
#include "ParticleFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace assets_test {
namespace {

constexpr float kEnough = 2.f;

// A mark as the facial scene lays it on the face: an image, tinted (the steam's particles draw
// their image in the emitter's start colour), and the share of its solid pixels that must stand
// out.
struct Mark {
    std::string name;
    std::unique_ptr<Placed> image;
    float red, green, blue, alpha;
    float share;
};

std::vector<Mark> facialMarks() {
    std::vector<Mark> marks;
    // Dirt is dark all over; a pimple has a dark rim and a pale head, so on any skin at least one
    // of them stands out.
    for (const auto& [name, share] :
         {std::pair<const char*, float>{"2_FacialModeScene/1_SoapScene/Dirt.png", 0.95f},
          {"2_FacialModeScene/3_PimplePopperScene/Pimple.png", 0.25f}})
        marks.push_back({name, std::make_unique<Placed>(name, 0, 0), 1, 1, 1, 1, share});
    // A puff of steam as it leaves the steamer: its white shows on deep skin, its shade on fair.
    const std::string steam = "Particles/smoke.plist";
    const auto values = plistValues(resolve(steam));
    const auto number = [&](const char* key) {
        const auto it = values.find(key);
        return it == values.end() ? 0.f : std::stof(it->second);
    };
    marks.push_back({steam, std::make_unique<Placed>(embeddedImage(values), 0, 0),
                     number("startColorRed"), number("startColorGreen"), number("startColorBlue"),
                     number("startColorAlpha"), 0.3f});
    return marks;
}

TEST(Contrast, FacialMarksStandOutOnEverySkin) {
    for (const Mark& mark : facialMarks()) {
        ASSERT_TRUE(mark.image->loaded()) << mark.name;
        for (const char* id : kCharacters) {
            const Rgba skin = skinOf(id);
            int solid = 0, standing = 0;
            mark.image->forEachPoint([&](float x, float y) {
                const Rgba p = mark.image->at(x, y);
                if (p.a < 128) return;
                ++solid;
                const auto tint = [](uint8_t v, float by) {
                    return static_cast<uint8_t>(std::lround(v * std::min(1.f, by)));
                };
                const Rgba seen = {tint(p.r, mark.red), tint(p.g, mark.green), tint(p.b, mark.blue),
                                   p.a};
                standing += contrast(composite(seen, skin, 255 * mark.alpha), skin) >= kEnough;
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
