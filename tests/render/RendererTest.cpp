#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "TextureAccess.h"
#include "TextureSlot.h"
#include "assets/Texture2D.h"
#include "core/AutoreleasePool.h"
#include "core/Log.h"
#include "core/MainThreadQueue.h"
#include "core/RefPtr.h"
#include "render/Renderer.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// A texture of w x h blocks given row by row, top row first; each block is 8x8 texels, so the
// software rasteriser's texel rounding stays well inside a block.
constexpr int kBlock = 8;
Texture2D* makeTexture(int w, int h, std::initializer_list<Color4B> blocks) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, w * kBlock, h * kBlock, 32, SDL_PIXELFORMAT_RGBA32);
    auto* out = static_cast<Color4B*>(s->pixels);
    int i = 0;
    for (Color4B c : blocks) {
        for (int y = 0; y < kBlock; ++y) {
            for (int x = 0; x < kBlock; ++x) {
                out[((i / w) * kBlock + y) * (s->pitch / 4) + (i % w) * kBlock + x] = c;
            }
        }
        ++i;
    }
    return Texture2D::createWithSurface(s);
}

AffineTransform translateRotate(float tx, float ty, float degreesCounterClockwise) {
    const float r = degreesCounterClockwise * static_cast<float>(M_PI) / 180.0f;
    AffineTransform t;
    t.a = std::cos(r);
    t.b = std::sin(r);
    t.c = -std::sin(r);
    t.d = std::cos(r);
    t.tx = tx;
    t.ty = ty;
    return t;
}

void expectColour(Renderer& r, int x, int y, Color4B want, int tolerance = 2) {
    const Color4B got = r.readPixel(x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(renderer) << SDL_GetError(); }
    void TearDown() override { AutoreleasePool::instance().drain(); }
    std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(64, 64);
};

} // namespace

TEST_F(RendererTest, ImageTopRowLandsAtTheTopOfTheLocalRect) {
    RefPtr<Texture2D> tex = makeTexture(1, 2, {kRed, kBlue});
    renderer->beginFrame(kBlack);
    renderer->drawTexture(tex, Rect(0, 0, 8, 16), Rect(10, 10, 20, 20), AffineTransform::identity(),
                          {255, 255, 255, 255});
    renderer->endFrame();
    expectColour(*renderer, 20, 25, kRed);
    expectColour(*renderer, 20, 15, kBlue);
    expectColour(*renderer, 20, 35, kBlack);
    expectColour(*renderer, 5, 15, kBlack);
}

TEST_F(RendererTest, QuadRotatedNinetyDegreesLandsWhereTheTransformPutsIt) {
    // Left half red, right half blue; rotated a quarter turn counter-clockwise about (32, 32),
    // local x runs up the screen and local y runs to the left.
    RefPtr<Texture2D> tex = makeTexture(2, 1, {kRed, kBlue});
    renderer->beginFrame(kBlack);
    renderer->drawTexture(tex, Rect(0, 0, 16, 8), Rect(0, 0, 20, 10), translateRotate(32, 32, 90),
                          {255, 255, 255, 255});
    renderer->endFrame();
    expectColour(*renderer, 27, 36, kRed);
    expectColour(*renderer, 27, 48, kBlue);
    expectColour(*renderer, 27, 28, kBlack);
    expectColour(*renderer, 36, 36, kBlack);
    expectColour(*renderer, 18, 36, kBlack);
}

TEST_F(RendererTest, MirroredQuadSwapsLeftAndRight) {
    RefPtr<Texture2D> tex = makeTexture(2, 1, {kRed, kBlue});
    AffineTransform mirror;
    mirror.a = -1;
    mirror.tx = 52;
    mirror.ty = 20;
    renderer->beginFrame(kBlack);
    renderer->drawTexture(tex, Rect(0, 0, 16, 8), Rect(0, 0, 40, 20), mirror, {255, 255, 255, 255});
    renderer->endFrame();
    expectColour(*renderer, 20, 30, kBlue);
    expectColour(*renderer, 44, 30, kRed);
}

TEST_F(RendererTest, SourceSubRectangleAndTintAndOpacity) {
    RefPtr<Texture2D> tex = makeTexture(2, 1, {kRed, {255, 255, 255, 255}});
    renderer->beginFrame(kBlack);
    // Only the white texel, tinted green at half opacity over black.
    renderer->drawTexture(tex, Rect(8, 0, 8, 8), Rect(0, 0, 64, 64), AffineTransform::identity(),
                          {0, 255, 0, 128});
    renderer->endFrame();
    expectColour(*renderer, 32, 32, {0, 128, 0, 255}, 3);
}

TEST_F(RendererTest, TurnedImageTakesItsTintAndLeavesTheTextureUntinted) {
    RefPtr<Texture2D> tex = makeTexture(1, 1, {{255, 255, 255, 255}});
    renderer->beginFrame(kBlack);
    renderer->drawTexture(tex, Rect(0, 0, 8, 8), Rect(-12, -12, 24, 24),
                          translateRotate(20, 32, 30), {0, 255, 0, 128});
    renderer->drawTexture(tex, Rect(0, 0, 8, 8), Rect(40, 20, 20, 20), AffineTransform::identity(),
                          {255, 255, 255, 255});
    renderer->endFrame();
    expectColour(*renderer, 20, 32, {0, 128, 0, 255}, 3);
    expectColour(*renderer, 20, 52, kBlack); // beyond the turned square
    expectColour(*renderer, 50, 30, {255, 255, 255, 255});
}

TEST_F(RendererTest, OnlyTheVisiblePartOfAnImageIsDrawnAndWhereItBelongs) {
    constexpr Color4B kClear{0, 0, 0, 0};
    // Red in the top-right block of three by three, the rest fully transparent.
    RefPtr<Texture2D> tex =
        makeTexture(3, 3, {kClear, kClear, kRed, kClear, kClear, kClear, kClear, kClear, kClear});
    AffineTransform mirror;
    mirror.a = -1;
    mirror.tx = 56;
    const struct {
        AffineTransform world;
        int redX; // the red block's centre; every other sampled point stays black
    } draws[] = {{AffineTransform::identity(), 44}, {mirror, 12}};
    for (const auto& draw : draws) {
        renderer->beginFrame(kBlack);
        renderer->drawTexture(tex, Rect(0, 0, 24, 24), Rect(4, 4, 48, 48), draw.world,
                              {255, 255, 255, 255});
        renderer->endFrame();
        EXPECT_EQ(renderer->drawCallCount(), 1);
        for (int x : {12, 28, 44})
            for (int y : {12, 28, 44})
                expectColour(*renderer, x, y, x == draw.redX && y == 44 ? kRed : kBlack);
    }
    // Nothing to show: no draw at all, for a clear image or a clear part of one.
    RefPtr<Texture2D> clear = makeTexture(1, 1, {kClear});
    renderer->beginFrame(kBlack);
    renderer->drawTexture(clear, Rect(0, 0, 8, 8), Rect(0, 0, 64, 64), AffineTransform::identity(),
                          {255, 255, 255, 255});
    renderer->drawTexture(tex, Rect(0, 8, 16, 16), Rect(0, 0, 64, 64), AffineTransform::identity(),
                          {255, 255, 255, 255});
    renderer->endFrame();
    EXPECT_EQ(renderer->drawCallCount(), 0);
}

TEST_F(RendererTest, AdditiveBlendingBrightensWhereNormalBlendingCovers) {
    const Vertex tri[3] = {{{0, 0}, {60, 60, 60, 255}, {}},
                           {{64, 0}, {60, 60, 60, 255}, {}},
                           {{0, 64}, {60, 60, 60, 255}, {}}};
    const int indices[3] = {0, 1, 2};
    for (BlendMode mode : {BlendMode::Normal, BlendMode::Additive}) {
        renderer->beginFrame(kBlack);
        renderer->drawRect(Rect(0, 0, 64, 64), AffineTransform::identity(), {100, 0, 0, 255});
        renderer->drawTriangles(nullptr, tri, 3, indices, 3, mode);
        renderer->endFrame();
        const Color4B want =
            mode == BlendMode::Additive ? Color4B{160, 60, 60, 255} : Color4B{60, 60, 60, 255};
        expectColour(*renderer, 10, 10, want);
        expectColour(*renderer, 60, 60, {100, 0, 0, 255}); // outside the triangle
    }
}

TEST_F(RendererTest, ClipsNestAndPopBack) {
    renderer->beginFrame(kBlack);
    renderer->pushClip(Rect(0, 0, 32, 64));
    renderer->pushClip(Rect(16, 0, 48, 32)); // intersection: x 16..32, y 0..32
    renderer->drawRect(Rect(0, 0, 64, 64), AffineTransform::identity(), kRed);
    renderer->popClip();
    renderer->drawRect(Rect(0, 40, 64, 24), AffineTransform::identity(), kBlue);
    renderer->popClip();
    renderer->endFrame();
    expectColour(*renderer, 20, 10, kRed);
    expectColour(*renderer, 10, 10, kBlack);
    expectColour(*renderer, 40, 10, kBlack);
    expectColour(*renderer, 20, 36, kBlack);
    expectColour(*renderer, 10, 50, kBlue);
    expectColour(*renderer, 50, 50, kBlack);
}

// An inner clip reaching past the outer one on any side is cut to it there.
TEST_F(RendererTest, AnInnerClipIsCutToTheOuterOnEverySide) {
    const Rect outer(16, 16, 32, 32); // x 16..48, y 16..48
    const struct {
        const char* side;
        Rect inner;
        int insideX, insideY;   // a point of both clips
        int outsideX, outsideY; // a point of the inner clip beyond the outer one
    } cases[] = {
        {"left", Rect(0, 20, 30, 20), 20, 30, 8, 30},
        {"right", Rect(30, 20, 34, 20), 40, 30, 56, 30},
        {"bottom", Rect(20, 0, 20, 30), 30, 20, 30, 8},
        {"top", Rect(20, 30, 20, 34), 30, 40, 30, 56},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        renderer->beginFrame(kBlack);
        renderer->pushClip(outer);
        renderer->pushClip(c.inner);
        renderer->drawRect(Rect(0, 0, 64, 64), AffineTransform::identity(), kRed);
        renderer->popClip();
        renderer->popClip();
        renderer->endFrame();
        expectColour(*renderer, c.insideX, c.insideY, kRed);
        expectColour(*renderer, c.outsideX, c.outsideY, kBlack);
    }
}

// Clips that do not meet leave nothing to draw into, on the opaque and the translucent path.
TEST_F(RendererTest, EmptyClipDrawsNothing) {
    for (const Color4B colour : {kRed, Color4B{255, 0, 0, 128}}) {
        SCOPED_TRACE(int(colour.a));
        renderer->beginFrame(kBlack);
        renderer->pushClip(Rect(0, 0, 10, 10));
        renderer->pushClip(Rect(30, 30, 10, 10));
        renderer->drawRect(Rect(0, 0, 64, 64), AffineTransform::identity(), colour);
        renderer->popClip();
        renderer->popClip();
        renderer->endFrame();
        expectColour(*renderer, 5, 5, kBlack);
        expectColour(*renderer, 35, 35, kBlack);
        expectColour(*renderer, 60, 60, kBlack);
    }
}

TEST_F(RendererTest, TextureOutlivesRendererAndUploadsAgainOnANewOne) {
    RefPtr<Texture2D> tex = makeTexture(1, 1, {kRed});
    renderer->beginFrame(kBlack);
    renderer->drawTexture(tex, Rect(0, 0, 8, 8), Rect(0, 0, 64, 64), AffineTransform::identity(),
                          {255, 255, 255, 255});
    renderer->endFrame();
    renderer = Renderer::createOffscreen(64, 64);
    renderer->beginFrame(kBlack);
    renderer->drawTexture(tex, Rect(0, 0, 8, 8), Rect(0, 0, 64, 64), AffineTransform::identity(),
                          {255, 255, 255, 255});
    renderer->endFrame();
    expectColour(*renderer, 32, 32, kRed);
}

// Offscreen images are drawn from their own pixels: the turned path reads them with red and blue
// where they belong, a texture freed first leaves nothing behind, and one that outlives the
// renderer keeps its pixels for the next renderer, turned or upright.
TEST_F(RendererTest, ImagesKeepTheirColoursWhileTheRendererHoldsThemAndAfterItGoes) {
    RefPtr<Texture2D> tex = makeTexture(2, 1, {kRed, kBlue});
    RefPtr<Texture2D> freedFirst = makeTexture(1, 1, {kBlue});
    const auto drawBoth = [&](Renderer& r) {
        r.beginFrame(kBlack);
        // Upright along the bottom half, then turned half a turn about the centre over the top.
        r.drawTexture(tex, Rect(0, 0, 16, 8), Rect(0, 0, 64, 32), AffineTransform::identity(),
                      {255, 255, 255, 255});
        r.drawTexture(tex, Rect(0, 0, 16, 8), Rect(-32, -16, 64, 32), translateRotate(32, 48, 180),
                      {255, 255, 255, 255});
        r.endFrame();
        expectColour(r, 16, 16, kRed);
        expectColour(r, 48, 16, kBlue);
        expectColour(r, 16, 48, kBlue);
        expectColour(r, 48, 48, kRed);
    };
    renderer->beginFrame(kBlack);
    renderer->drawTexture(freedFirst, Rect(0, 0, 8, 8), Rect(0, 0, 8, 8),
                          AffineTransform::identity(), {255, 255, 255, 255});
    renderer->endFrame();
    freedFirst = nullptr;
    AutoreleasePool::instance().drain();
    drawBoth(*renderer);
    renderer.reset();
    ASSERT_EQ(tex->getPixelsWide(), 16);
    renderer = Renderer::createOffscreen(64, 64);
    drawBoth(*renderer);
}

// The shot is encoded and written after the frame, on the writer's thread: it must hold the
// frame it was asked in, not whatever is drawn by the time the writer gets to it.
TEST_F(RendererTest, ScreenshotAskedDuringAFrameHoldsTheFinishedFrame) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "glamzy_renderer_shot.png").string();
    std::filesystem::remove(path);
    renderer->beginFrame(kBlack);
    ASSERT_TRUE(renderer->saveScreenshot(path));
    renderer->drawRect(Rect(0, 32, 64, 32), AffineTransform::identity(), kRed);
    renderer->endFrame();
    for (int frame = 0; frame < 3; ++frame) {
        renderer->beginFrame(kBlack);
        renderer->drawRect(Rect(0, 0, 64, 64), AffineTransform::identity(), kBlue);
        renderer->endFrame();
    }
    renderer->finishShots();
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "written atomically";
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 64);
    EXPECT_EQ(rgba->h, 64);
    const auto* px = static_cast<const Color4B*>(rgba->pixels);
    EXPECT_EQ(px[5 * (rgba->pitch / 4) + 5].r, 255); // top rows: world y 32..64
    EXPECT_EQ(px[60 * (rgba->pitch / 4) + 5].r, 0);
    EXPECT_EQ(px[60 * (rgba->pitch / 4) + 5].b, 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
}

// Translucent upright rectangles are blended by the renderer's own fill: pixel for pixel what
// SDL's blended fill makes of the same frame, inside the clip only, and after what was drawn
// before them in the frame.
// A GPU blends a translucent colour as c a + d (1 - a) per channel and keeps the result rounded to
// the nearest level; truncating instead darkens every layer by half a level on average.
TEST_F(RendererTest, TranslucentRectanglesBlendWithAGpusRoundingWithinTheClip) {
    const Color4B fills[] = {{255, 255, 255, 128}, {10, 200, 90, 1}, {250, 3, 77, 254}};
    const auto blended = [](int s, int d, int a) {
        return static_cast<int>(std::lround((s * a + d * (255 - a)) / 255.0));
    };
    for (const Color4B fill : fills) {
        renderer->beginFrame({40, 90, 200, 255});
        renderer->drawRect(Rect(0, 0, 64, 32), AffineTransform::identity(), kRed);
        renderer->pushClip(Rect(8, 8, 40, 48));
        renderer->drawRect(Rect(4, 4, 52, 52), AffineTransform::identity(), fill);
        renderer->popClip();
        renderer->endFrame();
        const std::vector<Color4B> got = renderer->readFrame();
        int differing = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const Color4B under = y >= 32 ? kRed : Color4B{40, 90, 200, 255};
                const bool inside = x >= 8 && x < 48 && y >= 8 && y < 56; // the clip, from the top
                const Color4B want = inside
                                         ? Color4B{uint8_t(blended(fill.r, under.r, fill.a)),
                                                   uint8_t(blended(fill.g, under.g, fill.a)),
                                                   uint8_t(blended(fill.b, under.b, fill.a)), 255}
                                         : under;
                differing += std::memcmp(&got[y * 64 + x], &want, sizeof(Color4B)) != 0;
            }
        }
        EXPECT_EQ(differing, 0) << "alpha " << int(fill.a);
    }
}

// A fresh folder, removed at the end.
class Folder {
public:
    Folder()
        : dir_(std::filesystem::temp_directory_path() /
               ("glamzy_full_disk_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~Folder() { std::filesystem::remove_all(dir_); }
    std::string file(const char* name) const { return (dir_ / name).string(); }
    bool empty() const { return std::filesystem::is_empty(dir_); }

private:
    std::filesystem::path dir_;
};

// Stripes, so the frame's PNG is well over the full disk's limit.
void drawStripes(Renderer& renderer) {
    for (int i = 0; i < 64; ++i)
        renderer.drawRect(Rect(float(i), 0, 1, 64), AffineTransform::identity(),
                          {uint8_t(i * 37), uint8_t(i * 11), uint8_t(255 - i * 5), 255});
}

// A photo handed to the writer, inside a frame or between frames, is reported once its file is
// written or has failed, and only then: on the main thread, in a drain after the writer has
// finished. On a full disk it is never reported as written, it says why, and it leaves no file.
TEST_F(RendererTest, APhotoIsReportedWhenItsFileIsWrittenOrHasFailed) {
    for (const bool inFrame : {true, false}) {
        for (const bool full : {true, false}) {
            SCOPED_TRACE(std::string(inFrame ? "inside a frame" : "between frames") +
                         (full ? ", full disk" : ", room"));
            testsupport::LogCapture log;
            Folder folder;
            testsupport::FileSizeLimit disk(200);
            ASSERT_TRUE(disk.limited());
            if (!full) disk.lift();
            std::vector<std::string> outcomes;
            const std::string path = folder.file("photo.png");
            const auto save = [&] {
                renderer->saveScreenshotThen(path, [&](const std::string& failure) {
                    outcomes.push_back(failure.empty() ? "written" : failure);
                });
            };
            renderer->beginFrame(kBlack);
            drawStripes(*renderer);
            if (inFrame) save();
            renderer->endFrame();
            if (!inFrame) save();
            ASSERT_TRUE(renderer->waitForShots(60));
            EXPECT_TRUE(outcomes.empty()) << "reported before the main thread's drain";
            MainThreadQueue::instance().drain();
            disk.lift();
            ASSERT_EQ(outcomes.size(), 1u);
            if (full) {
                EXPECT_EQ(outcomes[0], "the file could not be written");
                EXPECT_TRUE(folder.empty()) << "a file was left behind";
                EXPECT_TRUE(log.contains("Renderer: could not write " + path));
            } else {
                EXPECT_EQ(outcomes[0], "written");
                EXPECT_TRUE(std::filesystem::exists(path));
            }
        }
    }
}

// A photo taken between frames on a disk that fills up fails and leaves nothing behind: neither
// an empty or half-written photo nor a temporary file.
TEST_F(RendererTest, APhotoThatDoesNotFitOnTheDiskLeavesNoFileBehind) {
    renderer->beginFrame(kBlack);
    drawStripes(*renderer);
    renderer->endFrame();
    Folder folder;
    testsupport::FileSizeLimit disk(200);
    ASSERT_TRUE(disk.limited());
    const bool saved = renderer->saveScreenshot(folder.file("photo.png"));
    disk.lift();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(folder.empty()) << "a file was left";
}

// Shots between two frames reuse one encoding; the next frame's shot shows the next frame.
TEST_F(RendererTest, ShotsWithoutANewFrameRepeatTheLastFrameAndANewFrameIsShotAfresh) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    auto centreRed = [](const std::filesystem::path& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        if (!loaded) return -1;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        const int red = static_cast<const Color4B*>(rgba->pixels)[32 * (rgba->pitch / 4) + 32].r;
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        return red;
    };
    const Color4B colours[] = {kRed, kBlue};
    int shot = 0;
    for (const Color4B colour : colours) {
        renderer->beginFrame(kBlack);
        renderer->drawRect(Rect(0, 0, 64, 64), AffineTransform::identity(), colour);
        renderer->endFrame();
        EXPECT_FALSE(renderer->saveScreenshot("/nonexistent-dir/x.png"));
        for (int again = 0; again < 2; ++again) {
            const std::filesystem::path path =
                dir / ("glamzy_renderer_repeat_" + std::to_string(shot++) + ".png");
            ASSERT_TRUE(renderer->saveScreenshot(path.string()));
            EXPECT_EQ(centreRed(path), colour.r) << path;
            std::filesystem::remove(path);
        }
    }
}

TEST(RendererSetup, BadSizesAndMissingTexturesAreRefused) {
    EXPECT_EQ(Renderer::createOffscreen(0, 10), nullptr);
    auto r = Renderer::createOffscreen(8, 8);
    ASSERT_TRUE(r);
    r->beginFrame(kBlack);
    RefPtr<Texture2D> empty = Texture2D::createWithSurface(nullptr);
    r->drawTexture(empty, Rect(0, 0, 1, 1), Rect(0, 0, 8, 8), AffineTransform::identity(), kRed);
    r->drawTexture(nullptr, Rect(0, 0, 1, 1), Rect(0, 0, 8, 8), AffineTransform::identity(), kRed);
    r->endFrame();
    EXPECT_EQ(r->drawCallCount(), 0);
    EXPECT_FALSE(r->saveScreenshot("/nonexistent-dir/x.png"));
    AutoreleasePool::instance().drain();
}

TEST(RendererSetup, BackendsAreChosenByNameAndAnUnknownOneIsRefusedWithALogLine) {
    testsupport::LogCapture log;
    auto offscreen = Renderer::create("offscreen", "", 8, 8);
    ASSERT_TRUE(offscreen);
    EXPECT_EQ(offscreen->backendName(), "offscreen");
    EXPECT_EQ(offscreen->window(), nullptr);
    offscreen->beginFrame(kRed);
    offscreen->endFrame();
    EXPECT_EQ(offscreen->readPixel(4, 4).r, 255);
    EXPECT_FALSE(log.contains("no backend"));
    for (const char* name : {"", "Offscreen", "gles9"}) {
        EXPECT_EQ(Renderer::create(name, "", 8, 8), nullptr) << name;
        EXPECT_TRUE(log.contains(std::string("no backend named \"") + name + "\"")) << name;
    }
}

// A screen-sized image turned a little and shrunk, as a roto-zoom transition draws it: SDL's
// software rasteriser overflowed on triangles this large and read outside the texture.
TEST(RendererLargeTriangles, TurnedScreenImageDrawsWithoutOverflow) {
    std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(768, 1024);
    ASSERT_TRUE(renderer) << SDL_GetError();
    // Left half red, right half blue, 768 x 1024 texels.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_RGBA32);
    auto* texels = static_cast<Color4B*>(s->pixels);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 768; ++x)
            texels[y * (s->pitch / 4) + x] = x < 384 ? kRed : kBlue;
    RefPtr<Texture2D> tex = Texture2D::createWithSurface(s);
    // Turned images may be copied rotated; as triangles (particles, meshes) they are rasterised.
    for (bool asTriangles : {false, true})
        for (float degrees : {357.7f, 73.0f, 200.0f}) {
            AffineTransform world = translateRotate(384, 512, degrees);
            for (float* m : {&world.a, &world.b, &world.c, &world.d})
                *m *= 0.8165f;
            renderer->beginFrame(kBlack);
            if (asTriangles) {
                const Color4B white{255, 255, 255, 255};
                const Vertex quad[4] = {{world.apply({-384, 512}), white, {0, 0}},
                                        {world.apply({384, 512}), white, {1, 0}},
                                        {world.apply({384, -512}), white, {1, 1}},
                                        {world.apply({-384, -512}), white, {0, 1}}};
                const int indices[6] = {0, 1, 2, 0, 2, 3};
                renderer->drawTriangles(tex, quad, 4, indices, 6);
            } else {
                renderer->drawTexture(tex, Rect(0, 0, 768, 1024), Rect(-384, -512, 768, 1024),
                                      world, {255, 255, 255, 255});
            }
            renderer->endFrame();
            // The image's halves, seen along its own x axis a third of the way out from the centre.
            const float r = degrees * static_cast<float>(M_PI) / 180.0f;
            const float dx = 0.8165f * 128 * std::cos(r), dy = 0.8165f * 128 * std::sin(r);
            SCOPED_TRACE(std::to_string(degrees) +
                         (asTriangles ? " as triangles" : " as an image"));
            expectColour(*renderer, int(384 - dx), int(512 - dy), kRed);
            expectColour(*renderer, int(384 + dx), int(512 + dy), kBlue);
            expectColour(*renderer, 2, 2, kBlack);
        }
    AutoreleasePool::instance().drain();
}

// An opaque image replaces the frame's pixels instead of blending; it must look exactly like the
// blended draw. The reference texture differs only in one texel the source rectangle leaves out,
// whose alpha keeps it on the blending path.
TEST(RendererOpaqueImages, DrawExactlyLikeBlendedOnesAndTranslucentOnesStillBlend) {
    auto frameOf = [](bool opaque, const AffineTransform& world, Color4B tint) {
        std::unique_ptr<Renderer> r = Renderer::createOffscreen(64, 64);
        const Color4B hole = opaque ? kBlue : Color4B{0, 0, 255, 254};
        RefPtr<Texture2D> tex =
            makeTexture(3, 2, {kRed, {0, 200, 90, 255}, hole, {250, 220, 10, 255}, kBlue, kBlue});
        r->beginFrame(kBlack);
        r->drawRect(Rect(0, 0, 64, 64), AffineTransform::identity(), {40, 80, 160, 255});
        r->drawTexture(tex, Rect(0, 0, 16, 16), Rect(-20, -14, 40, 28), world, tint);
        r->endFrame();
        return r->readFrame();
    };
    AffineTransform mirrored = AffineTransform::identity();
    mirrored.a = -1;
    mirrored.tx = mirrored.ty = 32;
    const struct {
        const char* name;
        AffineTransform world;
        Color4B tint;
    } cases[] = {
        {"upright", translateRotate(32, 32, 0), {255, 255, 255, 255}},
        {"turned", translateRotate(32, 32, 30), {255, 255, 255, 255}},
        {"mirrored", mirrored, {255, 255, 255, 255}},
        {"tinted", translateRotate(30, 34, 0), {200, 120, 255, 255}},
    };
    for (const auto& c : cases) {
        const std::vector<Color4B> fast = frameOf(true, c.world, c.tint);
        const std::vector<Color4B> blended = frameOf(false, c.world, c.tint);
        ASSERT_EQ(fast.size(), blended.size());
        int differing = 0;
        for (size_t i = 0; i < fast.size(); ++i)
            differing += std::memcmp(&fast[i], &blended[i], sizeof(Color4B)) != 0;
        EXPECT_EQ(differing, 0) << c.name;
        EXPECT_NE(std::count_if(fast.begin(), fast.end(),
                                [](Color4B p) { return p.r > 150 && p.g == 0 && p.b == 0; }),
                  0)
            << c.name << ": the image is on screen";
    }

    // Half transparent white over red, and an opaque image at half opacity, still mix.
    std::unique_ptr<Renderer> r = Renderer::createOffscreen(64, 64);
    RefPtr<Texture2D> translucent = makeTexture(1, 1, {{255, 255, 255, 128}});
    RefPtr<Texture2D> opaque = makeTexture(1, 1, {{255, 255, 255, 255}});
    r->beginFrame(kBlack);
    r->drawRect(Rect(0, 0, 64, 64), AffineTransform::identity(), kRed);
    r->drawTexture(translucent, Rect(0, 0, 8, 8), Rect(0, 0, 32, 64), AffineTransform::identity(),
                   {255, 255, 255, 255});
    r->drawTexture(opaque, Rect(0, 0, 8, 8), Rect(32, 0, 32, 64), AffineTransform::identity(),
                   {255, 255, 255, 128});
    r->endFrame();
    expectColour(*r, 16, 32, {255, 128, 128, 255});
    expectColour(*r, 48, 32, {255, 128, 128, 255});
    AutoreleasePool::instance().drain();
}

// Each draw multiplies its own tint in: the same tint again gives the same pixels, a new tint
// shows at once and no tint shows the image as it was.
TEST(RendererTintedImages, EachDrawTakesItsOwnTintAndTheImageStaysAsItWas) {
    std::unique_ptr<Renderer> r = Renderer::createOffscreen(64, 64);
    RefPtr<Texture2D> tex = makeTexture(2, 1, {{255, 255, 255, 200}, {200, 100, 50, 255}});
    auto draw = [&](Color4B tint) {
        r->beginFrame(kBlack);
        r->drawRect(Rect(0, 0, 64, 64), AffineTransform::identity(), {40, 80, 160, 255});
        r->drawTexture(tex, Rect(0, 0, 16, 8), Rect(0, 0, 32, 16), AffineTransform::identity(),
                       tint);
        r->endFrame();
        return r->readFrame();
    };
    const Color4B tint{250, 200, 100, 180};
    const std::vector<Color4B> first = draw(tint);
    for (int frame = 0; frame < 3; ++frame) {
        const std::vector<Color4B> again = draw(tint);
        EXPECT_EQ(std::memcmp(again.data(), first.data(), first.size() * sizeof(Color4B)), 0)
            << "frame " << frame;
    }
    // Left block: white at alpha 200 tinted, over the blue-grey fill.
    const Color4B left = first[static_cast<size_t>(64 - 8) * 64 + 8];
    EXPECT_NEAR(left.r, 40 + (250 - 40) * 141 / 255, 1);
    EXPECT_NEAR(left.b, 160 + (100 - 160) * 141 / 255, 1);

    draw({0, 255, 0, 255});
    expectColour(*r, 24, 4, {0, 100, 0, 255});
    draw({255, 255, 255, 255});
    expectColour(*r, 24, 4, {200, 100, 50, 255});
    AutoreleasePool::instance().drain();
}

// An upright, unscaled, opaque image on whole pixels is copied texel for texel from its own
// pixels, in either format, cut to the clip and to the frame's edges; the renderer makes no copy
// of the image for it (SDL clears a new texture, then fills it: twice the image's bytes).
TEST(RendererExactCopies, TakeEveryTexelWhereItBelongsAndNoCopyOfTheImage) {
    constexpr int kW = 64, kH = 48;
    // The source rectangle is texels (2, 1) to (18, 11) of a 20 x 12 gradient.
    const Rect source(2, 1, 16, 10);
    const auto texel = [](int u, int v) {
        return Color4B{uint8_t(u * 12), uint8_t(v * 20), uint8_t(100 + u + v), 255};
    };
    const struct {
        const char* name;
        float x, y; // world position of the image's bottom-left corner
        Rect clip;  // world; empty: none
    } cases[] = {
        {"inside", 20, 15, Rect()},
        {"over the left and bottom edges", -5, -3, Rect()},
        {"over the right and top edges", 55, 42, Rect()},
        {"clipped", 10, 10, Rect(14, 12, 8, 5)},
        {"off the frame", 100, 10, Rect()},
    };
    for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (format == SDL_PIXELFORMAT_RGBA32 ? " rgba" : " argb"));
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 12, 32, format);
            for (int v = 0; v < 12; ++v)
                for (int u = 0; u < 20; ++u) {
                    const Color4B t = texel(u, v);
                    static_cast<uint32_t*>(s->pixels)[v * (s->pitch / 4) + u] =
                        SDL_MapRGBA(s->format, t.r, t.g, t.b, t.a);
                }
            RefPtr<Texture2D> tex = Texture2D::createWithSurface(s);
            std::unique_ptr<Renderer> r = Renderer::createOffscreen(kW, kH);
            AffineTransform at = AffineTransform::identity();
            at.tx = c.x;
            at.ty = c.y;
            r->beginFrame(kBlack);
            const bool clipped = c.clip.size.width > 0;
            if (clipped) r->pushClip(c.clip);
            r->drawTexture(tex, source, Rect(0, 0, 16, 10), at, {255, 255, 255, 255});
            if (clipped) r->popClip();
            r->endFrame();
            const std::vector<Color4B> frame = r->readFrame();
            const int left = int(c.x), top = kH - int(c.y) - 10;
            int wrong = 0, drawn = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const bool inImage = x >= left && x < left + 16 && y >= top && y < top + 10;
                    const bool inClip =
                        !clipped || (x >= c.clip.minX() && x < c.clip.maxX() &&
                                     y >= kH - c.clip.maxY() && y < kH - c.clip.minY());
                    const Color4B want =
                        inImage && inClip ? texel(x - left + 2, y - top + 1) : kBlack;
                    const Color4B got = frame[size_t(y) * kW + x];
                    drawn += inImage && inClip;
                    wrong += std::memcmp(&got, &want, sizeof got) != 0;
                }
            EXPECT_EQ(wrong, 0) << drawn << " pixels of the image shown";
            ASSERT_TRUE(TextureAccess::slot(*tex));
            EXPECT_FALSE(TextureAccess::slot(*tex)->handle) << "a copy of the image was made";
            tex = nullptr;
            AutoreleasePool::instance().drain();
        }
}
