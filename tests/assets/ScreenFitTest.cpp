// The art measured where the scenes put it: what lies over the face leaves it recognisable, the
// make-up grid leaves the face in sight, the end game's frame fits the visible screen.

#include "FaceParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assets_test {
namespace {

float distance(Rgba a, Rgba b) {
    return std::hypot(float(a.r - b.r), float(a.g - b.g), float(a.b - b.b));
}

bool same(Rgba a, Rgba b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The facial scene keeps its cream layer at opacity 249 for the rest of the treatment: the art is
// a faint sheen shaped to the face, and every skin stays nearer its own tone than any other.
TEST(ScreenFit, TheCreamLeavesEverySkinToneItsOwn) {
    const Placed cream("2_FacialModeScene/4_CreamScene/Cream_on_face.png", 0.495f * kScreenW,
                       0.565f * kScreenH);
    ASSERT_TRUE(cream.loaded());
    std::vector<Rgba> skins;
    for (const char* id : kCharacters)
        skins.push_back(skinOf(id));
    for (size_t c = 0; c < skins.size(); ++c) {
        SCOPED_TRACE(std::string("character ") + kCharacters[c]);
        const Placed face(characterPart(kCharacters[c], "character.png"), kFaceW / 2, kFaceH / 2);
        double sum[3] = {0, 0, 0}, alpha = 0;
        int skinPoints = 0, offFace = 0, points = 0, maxAlpha = 0;
        cream.forEachPoint([&](float x, float y) {
            const Rgba layer = cream.at(x, y), under = face.at(x, y);
            ++points;
            alpha += layer.a;
            maxAlpha = std::max<int>(maxAlpha, layer.a);
            if (layer.a > 8 && under.a < 128) ++offFace;
            if (layer.a == 0 || !same(under, skins[c])) return;
            const Rgba seen = composite(layer, under, 249);
            sum[0] += seen.r, sum[1] += seen.g, sum[2] += seen.b;
            ++skinPoints;
        });
        ASSERT_GT(skinPoints, 20000) << "the cream lies on the skin";
        EXPECT_EQ(offFace, 0) << "the cream keeps to the face";
        EXPECT_LT(alpha / points, 0.1 * 255) << "mostly transparent";
        EXPECT_LE(maxAlpha, 128);
        const Rgba mean = {static_cast<uint8_t>(sum[0] / skinPoints),
                           static_cast<uint8_t>(sum[1] / skinPoints),
                           static_cast<uint8_t>(sum[2] / skinPoints), 255};
        for (size_t other = 0; other < skins.size(); ++other) {
            if (other == c) continue;
            EXPECT_LT(distance(mean, skins[c]), distance(mean, skins[other]))
                << "reads as character " << kCharacters[other];
        }
    }
}

// The mask is shaped to the face: it reaches over the chin and stays on the head.
TEST(ScreenFit, TheMaskCoversTheFaceDownToTheChin) {
    const Placed mask("2_FacialModeScene/2_MaskScene/Mask.png", 0.495f * kScreenW,
                      0.565f * kScreenH);
    ASSERT_TRUE(mask.loaded());
    for (const char* id : kCharacters) {
        const Placed face(characterPart(id, "character.png"), kFaceW / 2, kFaceH / 2);
        const Rgba skin = skinOf(id);
        // The chin: the lowest skin point of the face's middle column.
        float chin = -1;
        for (float y = 0.5f; y < 500; y += 1)
            if (same(face.at(384.5f, y), skin)) {
                chin = y;
                break;
            }
        ASSERT_GT(chin, 0) << id;
        EXPECT_TRUE(mask.covers(384.5f, chin + 4)) << "character " << id << ", chin at " << chin;
        int offFace = 0;
        mask.forEachPoint(
            [&](float x, float y) { offFace += mask.covers(x, y) && !face.covers(x, y); });
        EXPECT_EQ(offFace, 0) << "character " << id;
    }
}

// The face layers of the make-up catalogs, centred where the make-up scene puts them.
struct FaceLayer {
    const char* folder;
    const char* prefix;
    float x, y; // fractions of the face
};
const FaceLayer kFaceLayers[] = {{"Earings", "earing", 0.495f, 0.57f},
                                 {"Blush", "blush", 0.5f, 0.64f},
                                 {"EyeShades", "eyeshade", 0.5f, 0.748f},
                                 {"Lipstick", "lipstick", 0.495f, 0.564f},
                                 {"Lenses", "lense", 0.4987f, 0.712f}};

// What the make-up grid covers on the left of the screen: its backdrop, cells and thumbnails.
Extent makeupGrid() {
    const Placed panel("3_MakeupScene/grid_transparent.png", 0.22f * kScreenW, 0.5f * kScreenH);
    // Cells hang in the scroll view, 20 points left of the panel, at half the panel's width.
    const float cellX = panel.left() - 20 + std::floor(0.5f * panel.width());
    const Placed backdrop("3_MakeupScene/GRid/BG.png", 0.21f * kScreenW, 0.5f * kScreenH);
    const Placed cell("3_MakeupScene/transparent_box.png", cellX, 500);
    Extent grid = backdrop.extent();
    if (!panel.loaded() || !cell.loaded() || grid.empty) return grid;
    grid.right = std::max(grid.right, cell.extent().right);
    for (const auto& layer : kFaceLayers) {
        const std::string stem = std::string("Grid/") + layer.folder + "/" + layer.prefix + "_1";
        const Placed thumbnail(stem + "_grid.png", cellX, 500);
        grid.right = std::max(grid.right, thumbnail.extent().right);
    }
    return grid;
}

// The grid (backdrop, cells and their thumbnails) ends left of every eye, cheek colour and earring
// of every character, all of which lie at the grid's height.
TEST(ScreenFit, TheMakeupGridLeavesEyesCheeksAndEarringsInSight) {
    const Extent grid = makeupGrid();
    ASSERT_FALSE(grid.empty);
    for (const auto& layer : kFaceLayers)
        for (int n = 1; n <= 9; ++n) {
            const std::string name = item(layer.folder, layer.prefix, n);
            const Placed image(name, layer.x * kFaceW, layer.y * kFaceH);
            ASSERT_TRUE(image.loaded()) << name;
            const Extent e = image.extent();
            EXPECT_GT(e.bottom, grid.bottom) << name;
            EXPECT_LT(e.top, grid.top) << name;
            EXPECT_LT(grid.right, e.left) << name;
        }
    for (const char* id : kCharacters) {
        const Placed eyes(characterPart(id, "eye.png"), 0.5f * kFaceW, 0.74f * kFaceH);
        ASSERT_TRUE(eyes.loaded());
        EXPECT_LT(grid.right, eyes.extent().left) << "character " << id;
    }
}

// No hair hides under what the scenes lay over it: the make-up grid on the left (the side would
// be cut off and the character look lopsided) and the spa scene's upright progress bar.
TEST(ScreenFit, NoHairCutHidesUnderTheGridOrTheProgressBar) {
    const Extent grid = makeupGrid();
    ASSERT_FALSE(grid.empty);
    const Placed bar("2_FacialModeScene/Progressbar/progress_bar.png", 0.82f * kScreenW,
                     0.35f * kScreenH);
    ASSERT_TRUE(bar.loaded());
    for (const HairCut& cut : hairCuts()) {
        const Placed hair(cut.name, 0.47f * kScreenW, cut.cy);
        ASSERT_TRUE(hair.loaded()) << cut.name;
        int underGrid = 0, underBar = 0;
        hair.forEachPoint([&](float x, float y) {
            if (hair.at(x, y).a <= 16) return;
            underGrid += x < grid.right && y > grid.bottom && y < grid.top;
            underBar += bar.at(x, y).a > 16;
        });
        EXPECT_EQ(underGrid, 0) << cut.name;
        EXPECT_EQ(underBar, 0) << cut.name;
    }
}

// Eye shadow lies on the lids under the brows: no point of any shadow covers a brow.
TEST(ScreenFit, EyeShadowLeavesTheBrowsWhole) {
    for (const char* id : kCharacters) {
        const Placed face(characterPart(id, "character.png"), kFaceW / 2, kFaceH / 2);
        ASSERT_TRUE(face.loaded());
        const Rgba skin = skinOf(id);
        // The brows: strokes of the hair's colour on the forehead above the eyes (which end at y
        // 609).
        std::vector<std::pair<float, float>> brow;
        face.forEachPoint([&](float x, float y) {
            const Rgba p = face.at(x, y);
            if (y > 612 && y < 660 && p.a == 255 && distance(p, skin) > 40) brow.push_back({x, y});
        });
        ASSERT_GT(brow.size(), 400u) << "character " << id;
        for (int n = 1; n <= 9; ++n) {
            const std::string name = item("EyeShades", "eyeshade", n);
            const Placed shadow(name, 0.5f * kFaceW, 0.748f * kFaceH);
            ASSERT_TRUE(shadow.loaded()) << name;
            int covered = 0;
            for (const auto& p : brow)
                covered += shadow.at(p.first, p.second).a > 16;
            EXPECT_EQ(covered, 0) << name << " on character " << id;
        }
    }
}

// The mask brush paints where the scene puts its tip, a 50-point square at (0.04, 0.09) of the
// brush: the clay on its head lies there, not at the other end.
TEST(ScreenFit, TheMaskBrushIsLoadedAtItsPaintingTip) {
    const Placed probe("2_FacialModeScene/2_MaskScene/Mask_brush.png", 0, 0);
    ASSERT_TRUE(probe.loaded());
    const float w = probe.width(), h = probe.height();
    const Placed brush("2_FacialModeScene/2_MaskScene/Mask_brush.png", w / 2, h / 2);
    const Rgba clay = {0x9C, 0xCC, 0x65, 255}; // the mask's green, the table's accent
    double sumX = 0, sumY = 0;
    int loaded = 0;
    brush.forEachPoint([&](float x, float y) {
        const Rgba p = brush.at(x, y);
        if (p.a < 255 || distance(p, clay) > 30) return;
        sumX += x, sumY += y, ++loaded;
    });
    ASSERT_GT(loaded, 100) << "the clay on the head";
    const float tipX = 0.04f * w, tipY = 0.09f * h;
    EXPECT_GT(sumX / loaded, tipX);
    EXPECT_LT(sumX / loaded, tipX + 50);
    EXPECT_GT(sumY / loaded, tipY);
    EXPECT_LT(sumY / loaded, tipY + 50);
}

// The spa puts its steamer at (0.62 W, 0.2 H) and the ON switch at (0.49 W, 0.1 H), over it: no
// solid point of the steamer lies under the switch or within a few points of it.
TEST(ScreenFit, TheSteamerSwitchSitsClearOfTheSteamer) {
    const Placed steamer("2_FacialModeScene/5_SteamerScene/Steamer.png", 0.62f * kScreenW,
                         0.2f * kScreenH);
    const Placed button("2_FacialModeScene/5_SteamerScene/Turn_on_button.png", 0.49f * kScreenW,
                        0.1f * kScreenH);
    ASSERT_TRUE(steamer.loaded() && button.loaded());
    constexpr float kGap = 8;
    int near = 0;
    button.forEachPoint([&](float x, float y) {
        if (!button.covers(x, y)) return;
        for (float dx = -kGap; dx <= kGap; dx += kGap / 2)
            for (float dy = -kGap; dy <= kGap; dy += kGap / 2)
                if (steamer.covers(x + dx, y + dy)) return void(++near);
    });
    EXPECT_EQ(near, 0) << "points of the switch on or next to the steamer";
}

// The daily bonus board shows the grid thumbnails at 0.45: each one's number badge (its opaque
// white disc in the lower right corner, widest under the icons) is at least 17 pixels across there.
TEST(ScreenFit, ThumbnailBadgesReadOnTheDailyBonusBoard) {
    for (const auto& layer : kFaceLayers)
        for (int n = 1; n <= 9; ++n) {
            const std::string name = std::string("Grid/") + layer.folder + "/" + layer.prefix +
                                     "_" + std::to_string(n) + "_grid.png";
            const Placed thumbnail(name, 0, 0);
            ASSERT_TRUE(thumbnail.loaded()) << name;
            const float w = thumbnail.width();
            float left = w, right = 0;
            thumbnail.forEachPoint([&](float x, float y) {
                const Rgba p = thumbnail.at(x, y);
                // The right half's lowest 30 %, under every icon (y up from the centre).
                const bool corner = x > 0 && y < -0.2f * w;
                if (corner && p.a == 255 && p.r == 255 && p.g == 255 && p.b == 255)
                    left = std::min(left, x), right = std::max(right, x);
            });
            EXPECT_GE(0.45f * (right - left + 1), 17.f) << name;
        }
}

// A blush is a smooth rosy glow: no rings in its alpha, and its middle reads rose (red well above
// green, blue not far below green) on every skin, the darkest included.
TEST(ScreenFit, BlushGlowsRosyOnEverySkin) {
    std::vector<Rgba> skins;
    for (const char* id : kCharacters)
        skins.push_back(skinOf(id));
    for (int n = 1; n <= 9; ++n) {
        const std::string name = item("Blush", "blush", n);
        const Placed blush(name, 0.5f * kFaceW, 0.64f * kFaceH);
        ASSERT_TRUE(blush.loaded()) << name;
        int steepest = 0;
        blush.forEachPoint([&](float x, float y) {
            steepest = std::max(steepest, std::abs(blush.at(x, y).a - blush.at(x - 1, y).a));
        });
        EXPECT_LE(steepest, 12) << name << ": rings";
        const Rgba middle = blush.at(290.5f, 506.5f);
        for (size_t c = 0; c < skins.size(); ++c) {
            const Rgba seen = composite(middle, skins[c], 255);
            EXPECT_GE(seen.r - seen.g, 60) << name << " on character " << kCharacters[c];
            EXPECT_GE(seen.b, 0.7f * seen.g) << name << " on character " << kCharacters[c];
        }
    }
}

// The end game centres its frame on the screen under the icon banner (the top tenth) and above
// the next button (at 0.05 of the height); the frame's window shows every accessory whole, and the
// share and replay buttons lie on the frame itself.
TEST(ScreenFit, TheEndGameFrameFitsBetweenTheBannerAndTheNextButton) {
    const Placed frame("4_EndGame/frame.png", kScreenW / 2, kScreenH / 2);
    const Placed next("BaseScene/button_next.png", 0.82f * kScreenW, 0.05f * kScreenH);
    ASSERT_TRUE(frame.loaded() && next.loaded());
    const Extent e = frame.extent();
    EXPECT_LE(e.top, 0.9f * kScreenH);
    EXPECT_GE(e.bottom, next.extent().top);
    for (int n = 1; n <= 9; ++n) {
        const std::string name = item("Accessories", "accessory", n);
        const Placed accessory(name, 0.49f * kScreenW, 0.85f * kScreenH);
        ASSERT_TRUE(accessory.loaded()) << name;
        int hidden = 0;
        accessory.forEachPoint(
            [&](float x, float y) { hidden += accessory.at(x, y).a > 0 && frame.at(x, y).a > 0; });
        EXPECT_EQ(hidden, 0) << name;
    }
    const struct {
        const char* name;
        float x, y; // fractions of the frame
    } buttons[] = {{"4_EndGame/fb-button.png", 0.2f, 0.2f},
                   {"4_EndGame/button_replay.png", 0.185f, 0.32f}};
    for (const auto& button : buttons) {
        const Placed image(button.name, frame.left() + button.x * frame.width(),
                           frame.top() - frame.height() + button.y * frame.height());
        ASSERT_TRUE(image.loaded()) << button.name;
        const Extent b = image.extent(128);
        for (float x : {b.left + 0.5f, b.right - 0.5f})
            for (float y : {b.bottom + 0.5f, b.top - 0.5f})
                EXPECT_TRUE(frame.covers(x, y)) << button.name << " at " << x << "," << y;
    }
}

} // namespace
} // namespace assets_test
