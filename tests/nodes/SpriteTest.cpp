/*
 * Checks the sizes, texture rects, flips, tint and redraw rules of sprites, labels and progress
 * bars through their public getters, without drawing a frame. Sprite images are small PNGs written
 * to a temporary directory and loaded by path. Label tests use fonts installed on the machine and
 * compare against what the font itself measures, so they hold no fixed glyph widths.
 */
#include "nodes/Sprite.h"

#include <functional>
#include <vector>

#include "NodeFixture.h"
#include "NodeTestSupport.h"
#include "assets/TextureCache.h"
#include "nodes/LabelTTF.h"
#include "nodes/ProgressTimer.h"

using namespace engine;

namespace {

const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class SpriteTest : public nodetest::NodeFixture {
protected:
    // The texture cache is a singleton that outlives a test, so it is emptied here to keep one
    // test's images from being found by the next.
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        NodeFixture::TearDown();
    }
    // GoogleTest builds a new fixture object for each test, so this member is constructed anew
    // every time.
    nodetest::TempDir dir;
};

} // namespace

TEST_F(SpriteTest, ContentSizeIsThePixelSizeOverTheContentScaleFactor) {
    ASSERT_TRUE(nodetest::writePng(dir.file("bg.png"), 768, 1024));
    // The factor is 1.28, so 768 × 1024 pixels become 600 × 800 points. The checks allow a small
    // error because 1.28 has no exact float value.
    Director::getInstance()->setContentScaleFactor(1024.0f / 800.0f);
    Sprite* sprite = Sprite::create(dir.file("bg.png"));
    EXPECT_NEAR(sprite->getContentSize().width, 600, 1e-3);
    EXPECT_NEAR(sprite->getContentSize().height, 800, 1e-3);
    // Text is rendered at its final size and ignores the factor.
    Director::getInstance()->setContentScaleFactor(2);
    // Were the factor of 2 applied to this surface, its size would come out as 15 × 5.
    Texture2D* text = Texture2D::createWithSurface(
        SDL_CreateRGBSurfaceWithFormat(0, 30, 10, 32, SDL_PIXELFORMAT_RGBA32), 1.0f);
    EXPECT_EQ(text->getContentSize(), Size(30, 10));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(SpriteTest, SetTextureReplacesTheRectAndContentSize) {
    ASSERT_TRUE(nodetest::writePng(dir.file("on.png"), 40, 30));
    ASSERT_TRUE(nodetest::writePng(dir.file("off.png"), 20, 10));
    Sprite* icon = Sprite::create(dir.file("on.png"));
    // Narrowing the rect first gives the next setTexture something to undo: a rect kept from the
    // old image would still read (5, 5, 10, 10).
    icon->setTextureRect(Rect(5, 5, 10, 10));
    EXPECT_EQ(icon->getContentSize(), Size(10, 10));
    icon->setTexture(dir.file("off.png"));
    EXPECT_EQ(icon->getTextureRect(), Rect(0, 0, 20, 10));
    EXPECT_EQ(icon->getContentSize(), Size(20, 10));
    // A file that cannot be loaded leaves an empty texture rather than null, and the content size
    // drops to zero instead of keeping 20 × 10.
    icon->setTexture(dir.file("missing.png"));
    EXPECT_EQ(icon->getContentSize(), Size(0, 0));
    ASSERT_NE(icon->getTexture(), nullptr);
    EXPECT_TRUE(icon->getTexture()->isEmpty());
}

TEST_F(SpriteTest, FlipsMirrorInsideTheContentBoxAndTintCarriesOpacity) {
    Sprite* sprite = Sprite::create();
    // No image is needed: the rect alone sets the 10 × 20 box. Flipping across maps x to 10 - x,
    // and flipping vertically maps y to 20 - y, so the sprite stays inside its box.
    sprite->setTextureRect(Rect(0, 0, 10, 20));
    const AffineTransform world = AffineTransform::identity();
    sprite->setFlipX(true);
    EXPECT_EQ(sprite->drawTransform(world).apply({0, 0}), Vec2(10, 0));
    EXPECT_EQ(sprite->drawTransform(world).apply({10, 20}), Vec2(0, 20));
    // Cleared so that the next check sees the vertical flip alone; with both set, (0, 0) would
    // land on (10, 20).
    sprite->setFlipX(false);
    sprite->setFlipY(true);
    EXPECT_EQ(sprite->drawTransform(world).apply({0, 0}), Vec2(0, 20));
    sprite->setColor(Color3B(1, 2, 3));
    sprite->setOpacity(40);
    EXPECT_EQ(sprite->getTint(), Color4B(1, 2, 3, 40));
}

TEST_F(SpriteTest, LabelContentSizeIsTheBoxOrTheMeasuredText) {
    // A given box is the content size as it stands, fraction included, whatever the text measures.
    LabelTTF* boxed = LabelTTF::create("Glamzy", kDejaVu, 28, Size(150.5f, 70));
    EXPECT_EQ(boxed->getContentSize(), Size(150.5f, 70));

    LabelTTF* free = LabelTTF::create("Day1", kDejaVu, 20);
    Font* font = Font::get(kDejaVu, 20);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(free->getContentSize().width, float(font->textWidth("Day1")));
    const float oneLine = free->getContentSize().height;
    EXPECT_GT(oneLine, 0);

    // Line breaks are honoured: three lines are three line heights.
    free->setString("Congratulations!\nYou got\na new item");
    EXPECT_EQ(free->getLayout().lines.size(), 3u);
    EXPECT_EQ(free->getContentSize().height, 3 * oneLine);

    // A box narrower than the text wraps it.
    LabelTTF* wrapped = LabelTTF::create("Glamzy is a game", kDejaVu, 20, Size(60, 200));
    EXPECT_GT(wrapped->getLayout().lines.size(), 1u);

    // The size rounds to whole pixels; larger sizes measure larger.
    LabelTTF* big = LabelTTF::create("Day1", kDejaVu, 40);
    EXPECT_GT(big->getContentSize().width, float(font->textWidth("Day1")));
}

TEST_F(SpriteTest, ALabelIsRenderedAgainOnlyWhenASetterChangesSomething) {
    const char* kLiberation = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
    struct Case {
        const char* what;
        // `same` sets the value the label below is created with, `changed` a different one.
        // Changing those creation arguments means changing these rows too.
        std::function<void(LabelTTF*)> same, changed;
    };
    const std::vector<Case> cases = {
        {"text", [](LabelTTF* l) { l->setString("Glamzy"); },
         [](LabelTTF* l) { l->setString("Glamzy!"); }},
        {"font", [&](LabelTTF* l) { l->setFontName(kDejaVu); },
         [&](LabelTTF* l) { l->setFontName(kLiberation); }},
        {"size", [](LabelTTF* l) { l->setFontSize(20); }, [](LabelTTF* l) { l->setFontSize(21); }},
        {"box", [](LabelTTF* l) { l->setDimensions(Size(90, 40)); },
         [](LabelTTF* l) { l->setDimensions(Size(91, 40)); }},
        {"across", [](LabelTTF* l) { l->setHorizontalAlignment(TextHAlignment::Left); },
         [](LabelTTF* l) { l->setHorizontalAlignment(TextHAlignment::Right); }},
        {"down", [](LabelTTF* l) { l->setVerticalAlignment(TextVAlignment::Top); },
         [](LabelTTF* l) { l->setVerticalAlignment(TextVAlignment::Bottom); }},
    };
    for (const Case& c : cases) {
        // A new label for each row keeps one setter's change from affecting the next. A redraw
        // shows as a different texture pointer.
        LabelTTF* label = LabelTTF::create("Glamzy", kDejaVu, 20, Size(90, 40),
                                           TextHAlignment::Left, TextVAlignment::Top);
        const RefPtr<Texture2D> rendered(label->getTexture()); // kept: no new one at its address
        c.same(label);
        EXPECT_EQ(label->getTexture(), rendered) << c.what;
        c.changed(label);
        EXPECT_NE(label->getTexture(), rendered) << c.what;
    }
}

// Measuring without a label must agree exactly with an unboxed label, for empty text as well, so a
// box sized from the measurement fits its text.
TEST_F(SpriteTest, AWordFittedBoxIsTheMeasuredText) {
    const Size words = LabelTTF::measure("Privacy Policy", kDejaVu, 20);
    LabelTTF* free = LabelTTF::create("Privacy Policy", kDejaVu, 20);
    EXPECT_EQ(words, free->getContentSize());
    EXPECT_EQ(LabelTTF::measure("", kDejaVu, 20),
              LabelTTF::create("", kDejaVu, 20)->getContentSize());
}

TEST_F(SpriteTest, ProgressBarFractionFollowsMidpointRateAndClampedPercentage) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0, 0, 40, 200));
    ProgressTimer* bar = ProgressTimer::create(sprite);
    EXPECT_EQ(bar->getContentSize(), Size(40, 200));
    struct Case {
        // The fill grows from the midpoint. A rate of 0 on an axis keeps that axis full at any
        // percentage.
        Vec2 midpoint, rate;
        float percentage;
        // In fractions of the bar's box, not in points.
        Rect expected;
    };
    // On each axis the rows follow length = 1 - rate + rate × percentage / 100 and start =
    // midpoint × (1 - length). In the last row the length is 0.5 and the start 0.5 × 0.5 = 0.25,
    // so the fill spreads from the centre.
    const std::vector<Case> cases = {
        {{0, 0}, {0, 1}, 0, Rect(0, 0, 1, 0)}, // fills upward from the bottom edge
        {{0, 0}, {0, 1}, 25, Rect(0, 0, 1, 0.25f)},
        {{0, 0}, {0, 1}, 140, Rect(0, 0, 1, 1)},      // held at 100
        {{0, 0}, {0, 1}, -5, Rect(0, 0, 1, 0)},       // held at 0
        {{0, 0}, {1, 0}, 50, Rect(0, 0, 0.5f, 1)},    // rightward from the left edge
        {{1, 0}, {1, 0}, 50, Rect(0.5f, 0, 0.5f, 1)}, // leftward from the right edge
        {{0.5f, 0.5f}, {1, 1}, 50, Rect(0.25f, 0.25f, 0.5f, 0.5f)},
    };
    // One bar serves all rows, so each row sets all three inputs.
    for (const Case& c : cases) {
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        const Rect r = bar->visibleFraction();
        EXPECT_NEAR(r.minX(), c.expected.minX(), 1e-5) << c.percentage;
        EXPECT_NEAR(r.minY(), c.expected.minY(), 1e-5) << c.percentage;
        EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-5) << c.percentage;
        EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-5) << c.percentage;
    }
    // The stored percentage is held to the limit as well, not just the visible part.
    bar->setPercentage(250);
    EXPECT_EQ(bar->getPercentage(), 100);
}
