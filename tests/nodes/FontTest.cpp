#include <gtest/gtest.h>

#include <SDL.h>

#include "assets/Font.h"

using namespace engine;

namespace {

const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Bounding box of the pixels with any coverage.
SDL_Rect inkBounds(SDL_Surface* s) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            if (p[3] > 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
            }
        }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

} // namespace

// Family names and the fallback for a missing file: FontFamilyTest.cpp, with a pack.
TEST(Font, ResolvesFilesAndSharesOnePerFileAndSize) {
    EXPECT_EQ(Font::resolveFile(kDejaVu), kDejaVu);
    EXPECT_EQ(Font::resolveFile("Fonts/NoSuchFont.ttf"), "");
    EXPECT_EQ(Font::get(kDejaVu, 20), Font::get(kDejaVu, 20));
    EXPECT_NE(Font::get(kDejaVu, 20), Font::get(kDejaVu, 21));
}

TEST(Font, LayoutHonoursLineBreaksAndWrapsWithinTheWidth) {
    Font* font = Font::get(kDejaVu, 20);
    ASSERT_NE(font, nullptr);
    struct Case {
        const char* text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    const int wide = font->textWidth("Congratulations") + 2;
    const std::vector<Case> cases = {
        {"one line", 0, {"one line"}},
        {"a\nb\n\nc", 0, {"a", "b", "", "c"}},
        {"Congratulations   ", wide, {"Congratulations"}},
        {"Congratulations you got it", wide, {"Congratulations", "you got it"}},
        {"ab\nCongratulations you", wide, {"ab", "Congratulations", "you"}},
    };
    for (const Case& c : cases) {
        const TextLayout layout = font->layout(c.text, c.maxWidth);
        EXPECT_EQ(layout.lines, c.lines) << c.text;
        EXPECT_EQ(layout.height, layout.lineHeight * int(c.lines.size())) << c.text;
        for (int w : layout.lineWidths)
            EXPECT_LE(w, c.maxWidth > 0 ? c.maxWidth : 1 << 20);
    }
    // A word wider than the box on its own is split, and no piece passes the width.
    const TextLayout split = font->layout("Congratulations", font->textWidth("Congr"));
    EXPECT_GT(split.lines.size(), 1u);
    std::string joined;
    for (const auto& line : split.lines)
        joined += line;
    EXPECT_EQ(joined, "Congratulations");
    for (int w : split.lineWidths)
        EXPECT_LE(w, font->textWidth("Congr"));
}

TEST(Font, RenderAlignsLinesInsideTheBox) {
    Font* font = Font::get(kDejaVu, 24);
    ASSERT_NE(font, nullptr);
    const TextLayout layout = font->layout("I", 0);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        int expectX; // where the ink's centre should be, ±layout.width
        int expectY;
    };
    const int W = 200, H = 120;
    for (const Case& c :
         std::vector<Case>{{TextHAlignment::Left, TextVAlignment::Top, 0, 0},
                           {TextHAlignment::Center, TextVAlignment::Center, W / 2, H / 2},
                           {TextHAlignment::Right, TextVAlignment::Bottom, W, H}}) {
        SDL_Surface* s = font->render(layout, W, H, c.h, c.v);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, W);
        EXPECT_EQ(s->h, H);
        const SDL_Rect ink = inkBounds(s);
        EXPECT_NEAR(ink.x + ink.w / 2, c.expectX, layout.width) << int(c.h);
        EXPECT_NEAR(ink.y + ink.h / 2, c.expectY, layout.lineHeight) << int(c.v);
        SDL_FreeSurface(s);
    }
    // Without a box the surface is the measured text.
    SDL_Surface* tight =
        font->render(font->layout("ab\ncd", 0), 0, 0, TextHAlignment::Left, TextVAlignment::Top);
    ASSERT_NE(tight, nullptr);
    EXPECT_EQ(tight->h, 2 * layout.lineHeight);
    SDL_FreeSurface(tight);
    EXPECT_EQ(font->render(font->layout("", 0), 0, 0, TextHAlignment::Left, TextVAlignment::Top),
              nullptr);
}
