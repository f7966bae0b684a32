// On a GPU each image is held once: an image from a file lets its decoded pixels go once it is
// uploaded, and they come back from the file for the renderer of a new surface; an image made in
// memory could not come back, so it keeps them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/PngWriter.h"
#include "assets/Texture2D.h"
#include "assets/TextureCache.h"
#include "core/AutoreleasePool.h"
#include "core/RefPtr.h"
#include "render/Renderer.h"

using namespace engine;

namespace {

constexpr int kSize = 8;
constexpr Color4B kColour{200, 40, 90, 255};

SDL_Surface* plainImage() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, kColour.r, kColour.g, kColour.b, 255));
    return s;
}

// The frame's middle pixel after drawing the image over the whole frame.
Color4B drawnMiddle(Renderer& r, Texture2D* image) {
    r.beginFrame({0, 0, 0, 255});
    r.drawTexture(image, Rect(0, 0, kSize, kSize), Rect(0, 0, kSize, kSize),
                  AffineTransform::identity(), {255, 255, 255, 255});
    r.endFrame();
    return r.readFrame()[kSize * kSize / 2 + kSize / 2];
}

class Gles2Images : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef GLAMZY_CHILD_LAUNCHER
        GTEST_SKIP() << "no trustworthy GL ES 2 frame under the emulator";
#endif
        char pattern[] = "/tmp/glamzy-gles-images-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
        SDL_Surface* image = plainImage();
        ASSERT_TRUE(image && writePngFile(image, file()));
        SDL_FreeSurface(image);
    }
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::instance().drain();
        if (dir.empty()) return;
        unlink(file().c_str());
        rmdir(dir.c_str());
    }
    std::string file() const {
        return dir + "/plain.png";
    }

    std::string dir;
};

} // namespace

TEST_F(Gles2Images, AFileImageKeepsNoDecodedCopyOnceUploadedAndComesBackForANewSurface) {
    RefPtr<Texture2D> fromFile = TextureCache::getInstance()->addImage(file());
    RefPtr<Texture2D> inMemory = Texture2D::createWithSurface(plainImage());
    AutoreleasePool::instance().drain();
    ASSERT_TRUE(fromFile->getSurface());
    for (const char* surface : {"first surface", "surface made again"}) {
        SCOPED_TRACE(surface);
        std::unique_ptr<Renderer> gl = Renderer::create("gles2", "test", kSize, kSize);
        ASSERT_TRUE(gl) << "SDL's GL ES 2 renderer is not available (Mesa's EGL and GLES2)";
        for (Texture2D* image : {fromFile.get(), inMemory.get()}) {
            const Color4B shown = drawnMiddle(*gl, image);
            EXPECT_NEAR(shown.r, kColour.r, 1);
            EXPECT_NEAR(shown.g, kColour.g, 1);
            EXPECT_NEAR(shown.b, kColour.b, 1);
        }
        EXPECT_EQ(fromFile->getSurface(), nullptr) << "the GPU's copy is the only one";
        EXPECT_NE(inMemory->getSurface(), nullptr) << "nothing to decode it from again";
        EXPECT_EQ(fromFile->getPixelsWide(), kSize);
    }
}
