// Properties of the pack that the game's naming rules and screen layouts rely on.

#include "PackFiles.h"
#include "PlacedImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace assets_test {
namespace {

struct Picture {
    int width = 0, height = 0;
    size_t hash = 0; // of the RGBA pixels
};

Picture load(const std::string& name) {
    Picture picture;
    SDL_Surface* raw = IMG_Load(resolve(name).c_str());
    if (!raw) return picture;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    std::string bytes;
    for (int y = 0; y < rgba->h; ++y)
        bytes.append(static_cast<const char*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4u);
    picture.hash = std::hash<std::string>{}(bytes);
    SDL_FreeSurface(rgba);
    return picture;
}

std::string format(const char* pattern, const std::string& value) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, value.c_str());
    return buffer;
}

constexpr int kScreenW = 768, kScreenH = 1024;

TEST(PackProperties, ScreenBackgroundsFillTheDesignScreen) {
    for (const char* name :
         {"0_MainMenuScene/splash_background.png", "1_CharacterSelectionScene/bg_seletion.png",
          "2_FacialModeScene/background_Facial.png", "3_MakeupScene/bg.png",
          "4_EndGame/bg_endgame.png", "CrossPromoX/splash-brivoapps-portrait.png",
          "CrossPromoX/splash-fizzwick-portrait.png", "CrossPromoX/cpx_scene_brivo_portrait.png",
          "CrossPromoX/cpx_scene_fizzwick_portrait.png"}) {
        const Picture picture = load(name);
        EXPECT_EQ(picture.width, kScreenW) << name;
        EXPECT_EQ(picture.height, kScreenH) << name;
    }
    for (const char* name :
         {"CrossPromoX/splash-brivoapps-landscape.png", "CrossPromoX/splash-fizzwick-landscape.png",
          "CrossPromoX/cpx_scene_brivo_landscape.png",
          "CrossPromoX/cpx_scene_fizzwick_landscape.png"}) {
        const Picture picture = load(name);
        EXPECT_EQ(picture.width, kScreenH) << name;
        EXPECT_EQ(picture.height, kScreenW) << name;
    }
}

// Grid and in-game images for every item of the seven make-up catalogs, named by the item's
// formats with item names <prefix>_1 .. <prefix>_9; each item looks different from the others.
TEST(PackProperties, EveryCatalogItemHasDistinctGridAndInGameImages) {
    const struct {
        const char* grid;
        const char* inGame;
        const char* prefix;
    } catalogs[] = {
        {"Grid/Accessories/%s_grid.png", "Grid/Accessories/%s.png", "accessory"},
        {"Grid/Blush/%s_grid.png", "Grid/Blush/%s.png", "blush"},
        {"Grid/Earings/%s_grid.png", "Grid/Earings/%s.png", "earing"},
        {"Grid/EyeShades/%s_grid.png", "Grid/EyeShades/%s.png", "eyeshade"},
        {"Grid/Hair/%s_grid.png", "Grid/Hair/%s.png", "hair"},
        {"Grid/Lenses/%s_grid.png", "Grid/Lenses/%s.png", "lense"},
        {"Grid/Lipstick/%s_grid.png", "Grid/Lipstick/%s.png", "lipstick"},
    };
    for (const auto& catalog : catalogs) {
        std::set<size_t> grids, inGame;
        Picture first;
        for (int n = 1; n <= 9; ++n) {
            const std::string item = std::string(catalog.prefix) + "_" + std::to_string(n);
            const Picture grid = load(format(catalog.grid, item));
            const Picture image = load(format(catalog.inGame, item));
            ASSERT_GT(grid.width, 0) << format(catalog.grid, item);
            ASSERT_GT(image.width, 0) << format(catalog.inGame, item);
            if (n == 1) first = grid;
            EXPECT_EQ(grid.width, first.width) << item << ": grid cells are one size";
            EXPECT_EQ(grid.height, first.height) << item;
            grids.insert(grid.hash);
            inGame.insert(image.hash);
        }
        EXPECT_EQ(grids.size(), 9u) << catalog.prefix << " thumbnails repeat";
        EXPECT_EQ(inGame.size(), 9u) << catalog.prefix << " in-game images repeat";
    }
}

// The character parts stack on the face image at the fractions the scenes use; the face image
// stands on the bottom of the screen, so face coordinates are screen coordinates.
TEST(PackProperties, CharacterPartsStackOnTheFace) {
    std::set<size_t> faces, cards;
    for (const std::string id : {"1", "2", "3", "4"}) {
        const Picture face = load(format("Characters/character_%s/character.png", id));
        ASSERT_GT(face.width, 0) << "character " << id;
        EXPECT_EQ(face.width, kScreenW);
        EXPECT_LE(face.height, kScreenH);
        faces.insert(face.hash);
        const struct {
            const char* pattern;
            float x, y; // centre as a fraction of the face
        } parts[] = {{"Characters/character_%s/eye.png", 0.5f, 0.74f},
                     {"Characters/character_%s/blink.png", 0.5f, 0.718f}};
        for (const auto& part : parts) {
            const Picture picture = load(format(part.pattern, id));
            ASSERT_GT(picture.width, 0) << format(part.pattern, id);
            EXPECT_LE(picture.width, face.width);
            // The spa scene lays the cucumber slices on the eyes, at 0.39 W and 0.6 W, 0.57 H.
            const float cx = part.x * face.width, cy = part.y * face.height;
            for (float x : {0.39f * kScreenW, 0.6f * kScreenW}) {
                EXPECT_LT(std::abs(x - cx), picture.width / 2.f) << format(part.pattern, id);
                EXPECT_LT(std::abs(0.57f * kScreenH - cy), picture.height / 2.f)
                    << format(part.pattern, id);
            }
        }
        const Picture dress = load(format("Characters/character_%s/dress.png", id));
        EXPECT_GT(dress.width, 0);
        EXPECT_LT(dress.height, face.height / 2);
        EXPECT_GT(load(format("Characters/character_%s/hair.png", id)).width, 0);
        EXPECT_GT(load(format("Characters/character_%s/character_grid.png", id)).width, 0);
        cards.insert(load("1_CharacterSelectionScene/skin_tone_" + id + ".png").hash);
    }
    EXPECT_EQ(faces.size(), 4u) << "characters share a face";
    EXPECT_EQ(cards.size(), 4u);
}

// The item grid places nine cells downward from `start` x panel height, `step` cell heights
// apart; all of them must lie inside the scroll content (`content` x panel height).
TEST(PackProperties, MakeupGridCellsFitTheScrollContent) {
    const Picture panel = load("3_MakeupScene/grid_transparent.png");
    const Picture cell = load("3_MakeupScene/transparent_box.png");
    ASSERT_GT(panel.height, 0);
    ASSERT_GT(cell.height, 0);
    const struct {
        double start, content, step;
    } rows[] = {{2.3, 2.5, 1.35}, {2.5, 2.7, 1.4}, {2.6, 2.8, 1.42}};
    for (const auto& row : rows) {
        const double top = row.start * panel.height + cell.height / 2.0;
        const double bottom =
            row.start * panel.height - 8 * row.step * cell.height - cell.height / 2.0;
        EXPECT_LE(top, row.content * panel.height) << "start " << row.start;
        EXPECT_GE(bottom, 0.0) << "start " << row.start;
    }
    const Picture thumbnail = load("Grid/Blush/blush_1_grid.png");
    EXPECT_LE(thumbnail.width, cell.width);
    EXPECT_LE(thumbnail.height, cell.height);
}

// Four cards in two columns and two rows that must not overlap.
TEST(PackProperties, CharacterCardsDoNotOverlap) {
    for (int n = 1; n <= 4; ++n) {
        const Picture card =
            load("1_CharacterSelectionScene/skin_tone_" + std::to_string(n) + ".png");
        ASSERT_GT(card.width, 0);
        EXPECT_LT(card.width, (0.7 - 0.28) * kScreenW);
        EXPECT_LT(card.height, (0.585 - 0.2553) * kScreenH);
    }
}

// The promotion banner is 0.1 of the window high and places its icons 0.1 of its height up,
// 0.22 of its width apart.
TEST(PackProperties, BuiltInPromotionIconsFitTheBanner) {
    const float bannerW = kScreenW, bannerH = 0.1f * kScreenH;
    for (int n = 1; n <= 10; ++n) {
        const Picture icon = load("CrossPromoX/promo_game_" + std::to_string(n) + ".png");
        ASSERT_GT(icon.width, 0) << n;
        EXPECT_LE(icon.height, 0.9f * bannerH) << n;
        EXPECT_LT(icon.width, 0.22f * bannerW) << n;
    }
    const Picture fallback = load("CrossPromoX/cpx_banner_fizzwick_portrait.png");
    EXPECT_EQ(fallback.width, kScreenW);
    EXPECT_LE(fallback.height, bannerH);
}

TEST(PackProperties, VoiceClipsAndEffectsDiffer) {
    std::set<std::string> clips;
    for (int n = 1; n <= 18; ++n) {
        const std::string name = "Sounds/sound_" + std::to_string(n) + ".wav";
        const std::string file = resolve(name);
        ASSERT_FALSE(file.empty()) << name;
        clips.insert(readFile(file));
    }
    EXPECT_EQ(clips.size(), 18u);
    std::set<std::string> effects;
    for (const char* name :
         {"Sounds/btn_click.wav", "Sounds/camera_shutter.wav", "Sounds/celebration.wav",
          "Sounds/shower.wav", "Sounds/Voices/Selct_a_Character.wav", "Sounds/SFX/Mask_Brush.wav",
          "Sounds/SFX/Pimple suck.wav", "Sounds/bgm_menu.wav", "Sounds/bgm_gameplay.wav",
          "Sounds/bgm_end.wav"}) {
        const std::string file = resolve(name);
        ASSERT_FALSE(file.empty()) << name;
        effects.insert(readFile(file));
    }
    EXPECT_EQ(effects.size(), 10u);
}

// Names written with a leading "Images/" reach the same files as the short form.
TEST(PackProperties, LongAndShortNamesResolveToOneFile) {
    for (const char* name : {"BaseScene/button_menu.png", "BaseScene/button_sound.png",
                             "CrossPromoX/Vani.ttf", "3_MakeupScene/GRid/BG.png"}) {
        const std::string shortForm = resolve(name),
                          longForm = resolve(std::string("Images/") + name);
        EXPECT_FALSE(shortForm.empty()) << name;
        EXPECT_EQ(readFile(shortForm), readFile(longForm)) << name;
    }
}

// Hair lies above the earrings on the face; every cut, the characters' own and the catalog's,
// leaves both earrings of every pair in sight.
TEST(PackProperties, EveryHairCutLeavesTheEarringsInSight) {
    constexpr float kFaceH = 790; // the face stands on the screen's bottom edge
    std::vector<std::unique_ptr<Placed>> hairs;
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9})
        hairs.push_back(std::make_unique<Placed>("Grid/Hair/hair_" + std::to_string(n) + ".png",
                                                 0.47f * kScreenW, 0.713f * kFaceH));
    for (const char* id : {"1", "2", "3", "4"})
        hairs.push_back(std::make_unique<Placed>(format("Characters/character_%s/hair.png", id),
                                                 0.47f * kScreenW, 0.713f * kScreenH));
    for (int n = 1; n <= 9; ++n) {
        const std::string name = "Grid/Earings/earing_" + std::to_string(n) + ".png";
        const Placed earrings(name, 0.495f * kScreenW, 0.57f * kFaceH);
        ASSERT_TRUE(earrings.loaded()) << name;
        for (size_t h = 0; h < hairs.size(); ++h) {
            ASSERT_TRUE(hairs[h]->loaded()) << h;
            int seen[2] = {0, 0}; // left and right of the face's middle
            earrings.forEachPoint([&](float x, float y) {
                if (earrings.covers(x, y) && !hairs[h]->covers(x, y))
                    ++seen[x < 0.5f * kScreenW ? 0 : 1];
            });
            EXPECT_GT(seen[0], 100) << name << " under hair " << h << ", left";
            EXPECT_GT(seen[1], 100) << name << " under hair " << h << ", right";
        }
    }
}

} // namespace
} // namespace assets_test
