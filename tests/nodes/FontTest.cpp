/*
 * Checks how text is measured, wrapped and drawn, using real TTF files at absolute paths so that
 * no pack is needed. Tests that only look at results take shared fonts from Font::get, while those
 * that compare with a reference or count measurements open their own through freshFont. Wrapping
 * is held against greedywrap, which works on a plain TTF_Font of the same file and size. Drawing
 * is judged by where the visible pixels lie in the surface, not by comparing pictures.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "assets/Font.h"
#include "support/GreedyWrap.h"

using namespace engine;

namespace {

const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Arial's metrics, with a kerning table.
const char* kLiberation = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// Holds no line break of its own, so every line end in its layout comes from wrapping.
const char* kParagraph =
    "As a designer of kids games, we understand how important privacy is in this modern, "
    "digital world. You can read our privacy policy here: https://example.com/privacy-policy. "
    "This app contains advertisements which may take you outside of our app. Contact us with any "
    "questions or comments: help@example.com";

// A font of its own, measured from nothing: the shared ones remember what other tests measured.
std::unique_ptr<Font> freshFont(const char* file, int size) {
    // TTF_Init counts its calls, so it is called only when the library is not up yet. A failed
    // start or a file that cannot be opened gives null, which callers assert on.
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TTF_Font* font = TTF_OpenFont(file, size);
    return font ? std::make_unique<Font>(font, file, size) : nullptr;
}

// Bounding box of the pixels with any coverage.
SDL_Rect inkBounds(SDL_Surface* s) {
    // The box starts inside out, so the first covered pixel sets all four edges. With no ink it
    // stays that way and the size comes out negative: a blank 200 x 120 surface gives {200, 120,
    // -200, -120}.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows are pitch bytes apart, which may be more than 4 * w; the fourth byte of each
            // pixel is read as its alpha.
            const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            if (p[3] > 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
            }
        }
    // Both edges are inclusive, hence the + 1: a single pixel gives 1 x 1.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

} // namespace

// Family names and the fallback for a missing file: FontFamilyTest.cpp, with a pack.
TEST(Font, ResolvesFilesAndSharesOnePerFileAndSize) {
    EXPECT_EQ(Font::resolveFile(kDejaVu), kDejaVu);
    EXPECT_EQ(Font::resolveFile("Fonts/NoSuchFont.ttf"), "");
    // Pointers are compared: the same file and size must give the very same object, and another
    // size a different one.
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
    // Room for the long word and two pixels more, so it fits on a line but the next word does not.
    const int wide = font->textWidth("Congratulations") + 2;
    // A width of 0 means no wrapping. Spaces at a wrap or at the end are dropped, while an empty
    // line between two breaks is kept: "a\nb\n\nc" gives four lines and a height of four line
    // heights.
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
    // The pieces put together are the word again: splitting loses no character and adds no hyphen.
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
    // The targets are 0, 100 and 200 across and 0, 60 and 120 down, far enough apart for the
    // tolerances of one text width and one line height to tell the alignments from each other.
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
    // The line height belongs to the font, not the text, so the one measured for "I" holds here
    // too.
    EXPECT_EQ(tight->h, 2 * layout.lineHeight);
    SDL_FreeSurface(tight);
    EXPECT_EQ(font->render(font->layout("", 0), 0, 0, TextHAlignment::Left, TextVAlignment::Top),
              nullptr);
}

TEST(Font, WrapGivesTheLinesOfMeasuringWordAfterWord) {
    const std::vector<std::string> texts = {
        kParagraph,
        "PRIVACY POLICY:\nfirst line\n\nafter an empty line\n",
        "Supercalifragilisticexpialidocious words Pneumonoultramicroscopicsilicovolcanoconiosis",
        "   leading spaces,   runs   of them, and trailing ones   ",
        "AVATAR WAVE To Yo LT Tw VA Te P. F. AV AT AY",
        "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
        "e \xC3\xA0 la fran\xC3\xA7"
        "aise, na\xC3\xAFve caf\xC3\xA9",
        // Japanese and Chinese without spaces: split between characters.
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD"
        "\xE3\x82\xB9\xE3\x83\x88\xE3\x81\xAF\xE7\xA9\xBA\xE7\x99\xBD\xE3\x81\xAA"
        "\xE3\x81\x97\xE4\xB8\xAD\xE6\x96\x87\xE4\xB9\x9F\xE6\x98\xAF",
        // Emoji, one of them a family joined by zero-width joiners.
        "Glamzy \xF0\x9F\x92\x84\xF0\x9F\x92\x85\xF0\x9F\x91\x91 makeover "
        "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 \xE2\x9C\xA8\xE2\x9C\xA8",
        // Bytes that are not UTF-8.
        "\xFF\xFE abc \xC3 d\xE2\x82 efgh\x80ijkl",
    };
    for (const char* file : {kDejaVu, kLiberation})
        for (int size : {13, 20}) {
            // One font serves all texts and widths of this round, so what it remembers from one
            // width must not spoil the lines of the next.
            auto font = freshFont(file, size);
            ASSERT_NE(font, nullptr) << file;
            // The reference measures with a handle of its own, which must be closed by hand.
            TTF_Font* plain = TTF_OpenFont(file, size);
            ASSERT_NE(plain, nullptr);
            // 0 leaves only the texts' own breaks, 1 forces words apart into their smallest
            // pieces, and the widths above go from a few letters to long lines.
            for (const std::string& text : texts)
                for (int maxWidth : {0, 1, 30, 75, 160, 576}) {
                    const greedywrap::Lines expected = greedywrap::wrap(plain, text, maxWidth);
                    const TextLayout layout = font->layout(text, maxWidth);
                    const std::string where =
                        text + " @" + std::to_string(maxWidth) + " " + std::to_string(size);
                    EXPECT_EQ(layout.lines, expected.lines) << where;
                    EXPECT_EQ(layout.lineWidths, expected.widths) << where;
                    EXPECT_EQ(layout.wordsBroken, expected.wordsBroken) << where;
                }
            TTF_CloseFont(plain);
        }
}

TEST(Font, ALineIsMeasuredAboutThreeTimesAndATextOnlyOnce) {
    auto font = freshFont(kLiberation, 20);
    ASSERT_NE(font, nullptr);
    const TextLayout first = font->layout(kParagraph, 300);
    ASSERT_GT(first.lines.size(), 5u);
    // Word after word measures each word's line, and the first word of each line character by
    // character: some 140 measurements here.
    TTF_Font* plain = TTF_OpenFont(kLiberation, 20);
    ASSERT_NE(plain, nullptr);
    // Counted only for the failure message below, to show what the simple way costs.
    const int wordAfterWord = greedywrap::wrap(plain, kParagraph, 300).measurements;
    TTF_CloseFont(plain);
    // The limit grows with the lines, not the words: six lines, the fewest let through above,
    // allow 3 * 6 + 1 = 19 measurements.
    EXPECT_LE(font->measurements(), 3 * first.lines.size() + 1) << wordAfterWord;
    const size_t measured = font->measurements();
    const TextLayout again = font->layout(kParagraph, 300);
    EXPECT_EQ(again.lines, first.lines);
    // The layout has already measured each finished line, so asking for its width must be answered
    // from memory.
    for (const std::string& line : first.lines)
        font->textWidth(line);
    EXPECT_EQ(font->measurements(), measured) << "nothing measured twice";
}
