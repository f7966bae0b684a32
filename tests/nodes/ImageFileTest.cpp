// Image files outside textures: the atomic PNG writer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "assets/ImageDecoder.h"
#include "assets/PngWriter.h"
#include "platform/TempDir.h"

namespace {

SDL_Surface* filled(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 200, 30, 255));
    return surface;
}

TEST(PngWriter, WritesADecodablePngInPlaceOfTheOldFile) {
    TempDir dir;
    // The target exists beforehand, so the write has to replace a file and not just create one.
    dir.write("icon.png", "old content");
    SDL_Surface* surface = filled(12, 7);
    ASSERT_TRUE(engine::writePngFile(surface, dir / "icon.png"));
    SDL_FreeSurface(surface);
    // Decoding the result proves that it is a real PNG, and the uneven 12 × 7 size would reveal
    // swapped dimensions.
    SDL_Surface* back = engine::decodeImageFile(dir / "icon.png");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 12);
    EXPECT_EQ(back->h, 7);
    SDL_FreeSurface(back);
    // The temporary file beside the target must be gone after a successful write.
    EXPECT_FALSE(dir.exists("icon.png.tmp"));
    SDL_Surface* other = filled(2, 2);
    // Missing directories are not created; the writer reports failure.
    EXPECT_FALSE(engine::writePngFile(other, dir / "missing/dir/icon.png"));
    SDL_FreeSurface(other);
}

} // namespace
