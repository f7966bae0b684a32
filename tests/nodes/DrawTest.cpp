// What the node kinds put on screen, through the real renderer (offscreen).
#include <SDL.h>

#include <memory>

#include "NodeFixture.h"
#include "core/Director.h"
#include "nodes/LabelTTF.h"
#include "nodes/ParticleSystemQuad.h"
#include "nodes/ProgressTimer.h"
#include "nodes/ScrollView.h"
#include "nodes/Sprite.h"
#include "nodes/TransitionFade.h"
#include "render/Renderer.h"

using namespace engine;

namespace {

// Opaque black is the clear colour that frame() uses, so a probe that reads it found nothing drawn
// at that point.
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// A w × h texture whose left half is `left` and right half `right`.
Texture2D* halves(int w, int h, Color4B left, Color4B right) {
    // RGBA32 stores the bytes of a pixel in the order r, g, b, a on either endianness, which is
    // what lets the loop write whole Color4B values into the surface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<Color4B*>(s->pixels);
    // The pitch is in bytes and may include padding, so a row starts at pitch / 4 pixels rather
    // than at w. With w = 80 the columns 0..39 get the left colour and 40..79 the right.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[y * (s->pitch / 4) + x] = x < w / 2 ? left : right;
    return Texture2D::createWithSurface(s);
}

class DrawTest : public nodetest::NodeFixture {
protected:
    // The base SetUp resets the director, so the renderer is installed after it. Its 768 × 1024
    // size matches the frame size set by the fixture, which lets the tests use world points as
    // pixel positions.
    void SetUp() override {
        NodeFixture::SetUp();
        renderer = Renderer::createOffscreen(768, 1024);
        ASSERT_NE(renderer, nullptr);
        Director::getInstance()->setRenderer(renderer.get());
    }
    // The director holds a plain pointer, so it is cleared before the renderer dies. The renderer
    // itself goes last: nodes and textures let go by the base TearDown are still released while it
    // exists.
    void TearDown() override {
        Director::getInstance()->setRenderer(nullptr);
        NodeFixture::TearDown();
        renderer.reset();
    }
    // The clock step sits between beginFrame and endFrame because it is what runs the director and
    // makes the nodes draw. Each call therefore also moves time on by one frame, which the
    // particle and fade tests count on.
    void frame() {
        renderer->beginFrame(kBlack);
        clock.advanceFrames(1);
        renderer->endFrame();
    }
    // Alpha is not compared. With the default tolerance a channel of 252 still matches 255, while
    // 251 does not.
    bool near(Color4B got, Color4B want, int tolerance = 3) const {
        return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
               std::abs(got.b - want.b) <= tolerance;
    }
    // Here y counts upwards, as in world points: the progress bar test finds the bottom of its
    // sprite at the low y values. readFrame differs, with its top row first.
    Color4B at(int x, int y) { return renderer->readPixel(x, y); }

    std::unique_ptr<Renderer> renderer;
};

} // namespace

TEST_F(DrawTest, SpriteDrawsItsTextureAndFlipsIt) {
    Sprite* sprite = Sprite::createWithTexture(halves(80, 40, kRed, kBlue));
    sprite->setPosition(Vec2(200, 300)); // covers x 160..240, y 280..320
    scene->addChild(sprite);
    frame();
    // The seam between the halves is at x 200, so 170 and 230 lie well inside either colour, and
    // 250 is 10 points past the right edge.
    EXPECT_TRUE(near(at(170, 300), kRed));
    EXPECT_TRUE(near(at(230, 300), kBlue));
    EXPECT_TRUE(near(at(250, 300), kBlack));
    sprite->setFlipX(true);
    frame();
    EXPECT_TRUE(near(at(170, 300), kBlue));
    EXPECT_TRUE(near(at(230, 300), kRed));
}

TEST_F(DrawTest, TextureRectShowsOnlyThatPartOfTheImage) {
    // The rect starts at column 40, the first blue one. Drawing the whole image instead would put
    // red at x 185 and cover x 225, so the three probes check both the offset and the size.
    Sprite* sprite = Sprite::createWithTexture(halves(80, 40, kRed, kBlue), Rect(40, 0, 40, 40));
    sprite->setPosition(Vec2(200, 300)); // 40 × 40 around the centre
    scene->addChild(sprite);
    frame();
    EXPECT_TRUE(near(at(185, 300), kBlue));
    EXPECT_TRUE(near(at(215, 300), kBlue));
    EXPECT_TRUE(near(at(225, 300), kBlack));
}

TEST_F(DrawTest, ParticlesDrawAroundTheEmitter) {
    ParticleConfig config;
    config.maxParticles = 20;
    // At 100 per second, 12 frames of 1/60 s emit about 20 particles, and the life of 5 s outlasts
    // the test, so none has died when the pixels are read.
    config.emissionRate = 100;
    config.life = 5;
    config.startSize = 30;
    config.startColor = Color4F{0, 1, 0, 1};
    config.endColor = Color4F{0, 1, 0, 1};
    config.blend = BlendMode::Additive;
    ParticleSystemQuad* system =
        ParticleSystemQuad::createWithConfig(config, halves(8, 8, kWhite, kWhite));
    system->setPosition(Vec2(500, 600));
    scene->addChild(system);
    for (int i = 0; i < 12; ++i)
        frame();
    ASSERT_GT(system->getParticleCount(), 0u);
    EXPECT_GT(at(500, 600).g, 200) << "still particles, all at the emitter";
    // Particles of size 30 reach 15 points from the emitter, up to x 515, so 540 must stay black.
    EXPECT_TRUE(near(at(540, 600), kBlack));
}

TEST_F(DrawTest, ProgressBarShowsTheBottomPartOfItsSprite) {
    Sprite* fill = Sprite::createWithTexture(halves(40, 200, kRed, kRed));
    ProgressTimer* bar = ProgressTimer::create(fill);
    // A midpoint y of 0 fixes the bottom edge while the bar grows, and a change rate of 0 in x
    // keeps the full width at each percentage.
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(0, 1));
    bar->setPercentage(25);
    bar->setPosition(Vec2(200, 300)); // covers y 200..400; a quarter is 200..250
    scene->addChild(bar);
    frame();
    EXPECT_TRUE(near(at(200, 210), kRed));
    // The probes at 245 and 260 bracket the expected edge at 250.
    EXPECT_TRUE(near(at(200, 245), kRed));
    EXPECT_TRUE(near(at(200, 260), kBlack));
    EXPECT_TRUE(near(at(200, 390), kBlack));
    bar->setPercentage(100);
    frame();
    EXPECT_TRUE(near(at(200, 390), kRed));
}

TEST_F(DrawTest, ScrollViewClipsItsContentToTheView) {
    ScrollView* view = ScrollView::create(Size(100, 100));
    view->setPosition(Vec2(300, 300));
    Sprite* big = Sprite::createWithTexture(halves(400, 400, kBlue, kBlue));
    // With a zero anchor the image starts at the container's origin and would reach 700 on both
    // axes. The probes at 450 are thus inside the image but outside the view, which ends at 400.
    big->setAnchorPoint(Vec2());
    view->getContainer()->addChild(big);
    view->setContentSize(Size(400, 400));
    scene->addChild(view);
    frame();
    EXPECT_TRUE(near(at(350, 350), kBlue));
    EXPECT_TRUE(near(at(450, 350), kBlack)) << "content beyond the view is clipped";
    EXPECT_TRUE(near(at(350, 450), kBlack));
}

TEST_F(DrawTest, LabelGlyphsTakeTheNodeColour) {
    LabelTTF* label = LabelTTF::create("IIII", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       60, Size(200, 100));
    label->setColor(Color3B(255, 0, 0));
    label->setPosition(Vec2(384, 512));
    scene->addChild(label);
    frame();
    const std::vector<Color4B> pixels = renderer->readFrame(); // top row first
    int red = 0, other = 0;
    for (int y = 462; y < 562; ++y)
        for (int x = 284; x < 484; ++x) {
            // The loops cover the 200 × 100 label box centred at (384, 512). Rows are stored from
            // the top, so world y 462 is row 1023 - 462 = 561.
            const Color4B c = pixels[size_t((1023 - y) * 768 + x)];
            // Black background and the darker red of smoothed glyph edges, such as (120, 0, 0),
            // belong to neither count.
            if (c.r > 200 && c.g < 40 && c.b < 40)
                ++red;
            else if (c.g > 40 || c.b > 40)
                ++other;
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0) << "white glyphs tinted red leave no other colour";
}

TEST_F(DrawTest, FadeCoversTheScreenWithItsColourHalfway) {
    Sprite* sprite = Sprite::createWithTexture(halves(768, 1024, kBlue, kBlue));
    sprite->setPosition(Vec2(384, 512));
    scene->addChild(sprite);
    Director::getInstance()->replaceScene(
        TransitionFade::create(1.0f, Scene::create(), Color3B::white()));
    // This frame and the 29 after it make 30, half of the one-second fade.
    frame();
    for (int i = 0; i < 29; ++i)
        frame(); // half a second
    // If the cover fades in linearly over 30 frames, a channel changes by 255 / 30 = 8.5 per
    // frame, so a tolerance of 12 allows being one frame off the peak.
    EXPECT_TRUE(near(at(384, 512), kWhite, 12));
    // These bring the total to 61 frames, one past the full second, so the transition has run out.
    for (int i = 0; i < 31; ++i)
        frame();
    EXPECT_TRUE(near(at(384, 512), kBlack, 12)) << "the incoming scene is empty";
}
