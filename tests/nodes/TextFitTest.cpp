// Text in a label's box never breaks inside a word: it shrinks to a readable size, and a word
// still too wide ends in an ellipsis.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodeFixture.h"
#include "assets/Font.h"
#include "nodes/LabelTTF.h"
#include "nodes/TextFit.h"

using namespace engine;

namespace {

const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kEllipsis = "\xE2\x80\xA6";

int widthAt(const std::string& text, int size) {
    const Font* font = Font::get(kDejaVu, size);
    return font ? font->textWidth(text) : 0;
}

TEST(TextFit, ShrinksOrShortensButNeverBreaksAWord) {
    const int full = widthAt("IceCreamTruck", 30);
    const int line = Font::get(kDejaVu, 30)->layout("Ice", 0).lineHeight;
    ASSERT_GT(full, 0);
    const struct {
        const char* what;
        std::string text;
        int boxWidth, boxHeight;
        int minSize, maxSize; // the fitted size
        bool shortened;
    } cases[] = {
        {"fits as it is", "IceCreamTruck", full + 2, 0, 30, 30, false},
        {"a word a little too wide shrinks", "IceCreamTruck", full * 4 / 5, 0, 18, 29, false},
        {"a word far too wide ends in an ellipsis", "IceCreamTruck", full / 3, 0, 18, 18, true},
        {"lines taller than the box shrink", "Ice Cream Truck", widthAt("Cream", 30) + 4, 2 * line,
         18, 29, false},
        {"no box leaves it alone", "IceCreamTruck", 0, 0, 30, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FittedText fitted = fitText(kDejaVu, c.text, 30, c.boxWidth, c.boxHeight);
        EXPECT_GE(fitted.size, c.minSize);
        EXPECT_LE(fitted.size, c.maxSize);
        const bool ends = fitted.text.size() >= kEllipsis.size() &&
                          fitted.text.compare(fitted.text.size() - kEllipsis.size(),
                                              kEllipsis.size(), kEllipsis) == 0;
        EXPECT_EQ(ends, c.shortened) << fitted.text;
        if (!c.shortened) {
            EXPECT_EQ(fitted.text, c.text);
        }
        if (c.boxWidth <= 0) continue;
        const Font* font = Font::get(kDejaVu, fitted.size);
        const TextLayout layout = font->layout(fitted.text, c.boxWidth);
        EXPECT_LE(layout.width, c.boxWidth);
        if (c.boxHeight > 0) {
            EXPECT_LE(layout.height, c.boxHeight);
        }
        if (c.shortened) {
            EXPECT_EQ(layout.lines.size(), 1u);
        }
    }
    EXPECT_EQ(smallestReadableSize(30), 18);
    EXPECT_EQ(smallestReadableSize(14), 10);
    EXPECT_EQ(smallestReadableSize(8), 8);
}

// Only the word that is too wide is cut; the words around it stay whole, and a box too narrow
// for any letter still gets the ellipsis rather than nothing or a crash.
TEST(TextFit, ShortensOnlyTheWordsTooWide) {
    const int box = widthAt("Bakery", 10) + 2;
    const FittedText fitted = fitText(kDejaVu, "Bakery SuperDuperRushHour", 10, box, 0);
    EXPECT_EQ(fitted.size, 10);
    EXPECT_EQ(fitted.text.rfind("Bakery ", 0), 0u) << fitted.text;
    EXPECT_NE(fitted.text.find("Sup"), std::string::npos) << fitted.text;
    EXPECT_EQ(fitted.text.substr(fitted.text.size() - kEllipsis.size()), kEllipsis);
    EXPECT_EQ(fitText(kDejaVu, "Bakery", 10, 1, 0).text, kEllipsis);
    EXPECT_EQ(fitText(kDejaVu, "", 10, 50, 20).text, "");
}

class TextFitLabel : public nodetest::NodeFixture {};

// The label draws what the fit gives: each of its lines is whole words of its text.
TEST_F(TextFitLabel, BoxedLabelLinesAreWholeWords) {
    LabelTTF* name = LabelTTF::create("PonyGroomer", kDejaVu, 20, Size(110, 160));
    ASSERT_NE(name, nullptr);
    ASSERT_EQ(name->getLayout().lines.size(), 1u);
    EXPECT_EQ(name->getLayout().lines[0], "PonyGroomer");
    EXPECT_LT(name->getFittedFontSize(), 20);
    EXPECT_LE(name->getLayout().width, 110);
    EXPECT_EQ(name->getContentSize(), Size(110, 160));
    LabelTTF* free = LabelTTF::create("PonyGroomer", kDejaVu, 20);
    EXPECT_EQ(free->getFittedFontSize(), 20);
}

// A box lays out only what it could ever show, however long the text from outside: a flood of
// line feeds, a long run of words, one endless word.
TEST_F(TextFitLabel, InABoxOnlyTheLinesItCanShowAreLaidOut) {
    std::string words;
    while (words.size() < 100 * 1024)
        words += "Pony ";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"200,000 line feeds", std::string(200000, '\n') + "end"},
        {"100 KB of words", words},
        {"one word of 3 KB", std::string(3000, 'W')},
    };
    const Size box(300, 60);
    const int smallest = smallestReadableSize(20);
    const size_t mostLines =
        size_t(60 / Font::get(kDejaVu, smallest)->layout("", 0).lineHeight) + 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LabelTTF* label = LabelTTF::create(c.text, kDejaVu, 20, box);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        const TextLayout& layout = label->getLayout();
        EXPECT_LE(layout.lines.size(), mostLines);
        size_t characters = 0;
        for (const std::string& line : layout.lines)
            characters += line.size();
        EXPECT_LE(characters, mostLines * (300 + 1) * 3);
        EXPECT_EQ(label->getContentSize(), box);
    }
}

} // namespace
