// Image files outside textures: the header size probe and the atomic PNG writer.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "assets/ImageDecoder.h"
#include "assets/ImageHeader.h"
#include "assets/PngWriter.h"
#include "platform/TempDir.h"

namespace {

SDL_Surface* filled(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 200, 30, 255));
    return surface;
}

std::string bytesOf(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    std::string bytes;
    if (!file) return bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

// A TIFF header with one directory of two entries: width and height as `type` (3 or 4).
std::string tiff(bool little, int type, uint32_t w, uint32_t h) {
    std::string b = little ? std::string("II*\0", 4) : std::string("MM\0*", 4);
    auto put16 = [&](uint32_t v) {
        b += little ? char(v & 255) : char(v >> 8 & 255);
        b += little ? char(v >> 8 & 255) : char(v & 255);
    };
    auto put32 = [&](uint32_t v) {
        if (little) {
            put16(v & 0xffff);
            put16(v >> 16);
        } else {
            put16(v >> 16);
            put16(v & 0xffff);
        }
    };
    put32(8);
    put16(2);
    for (uint32_t tag : {256u, 257u}) {
        put16(tag);
        put16(static_cast<uint32_t>(type));
        put32(1);
        const uint32_t value = tag == 256 ? w : h;
        if (type == 3) {
            put16(value);
            put16(0);
        } else {
            put32(value);
        }
    }
    put32(0);
    return b;
}

TEST(ImageHeader, ReadsTheDeclaredSizeOfPngJpegAndTiffWithoutDecoding) {
    TempDir dir;
    SDL_Surface* surface = filled(37, 19);
    ASSERT_TRUE(engine::writePngFile(surface, dir / "a.png"));
    ASSERT_EQ(IMG_SaveJPG(surface, (dir / "a.jpg").c_str(), 80), 0);
    SDL_FreeSurface(surface);
    const std::string png = bytesOf(dir / "a.png");
    const std::string jpeg = bytesOf(dir / "a.jpg");
    // A PNG that claims 100000 x 3 pixels in 33 bytes: the size is read, nothing decoded.
    std::string claim = png.substr(0, 33);
    claim[16] = 0, claim[17] = 1, claim[18] = char(0x86), claim[19] = char(0xA0);
    claim[20] = 0, claim[21] = 0, claim[22] = 0, claim[23] = 3;

    const struct {
        const char* label;
        std::string bytes;
        bool known;
        int w, h;
    } cases[] = {
        {"png", png, true, 37, 19},
        {"jpeg", jpeg, true, 37, 19},
        {"png claiming a huge size", claim, true, 100000, 3},
        {"tiff little-endian shorts", tiff(true, 3, 640, 480), true, 640, 480},
        {"tiff big-endian longs", tiff(false, 4, 70000, 2), true, 70000, 2},
        {"png cut in its header", png.substr(0, 20), false, 0, 0},
        {"jpeg cut before its frame", jpeg.substr(0, 30), false, 0, 0},
        {"tiff directory past the end", tiff(true, 3, 1, 1).substr(0, 12), false, 0, 0},
        {"zero width", tiff(true, 3, 0, 5), false, 0, 0},
        {"text", "<html>no image</html>", false, 0, 0},
        {"empty", "", false, 0, 0},
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(engine::readImageSize(c.bytes.data(), c.bytes.size(), w, h), c.known) << c.label;
        if (c.known) {
            EXPECT_EQ(w, c.w) << c.label;
            EXPECT_EQ(h, c.h) << c.label;
        }
    }
}

TEST(PngWriter, WritesADecodablePngInPlaceOfTheOldFile) {
    TempDir dir;
    dir.write("icon.png", "old content");
    SDL_Surface* surface = filled(12, 7);
    ASSERT_TRUE(engine::writePngFile(surface, dir / "icon.png"));
    SDL_FreeSurface(surface);
    SDL_Surface* back = engine::decodeImageFile(dir / "icon.png");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 12);
    EXPECT_EQ(back->h, 7);
    SDL_FreeSurface(back);
    EXPECT_FALSE(dir.exists("icon.png.tmp"));
    SDL_Surface* other = filled(2, 2);
    EXPECT_FALSE(engine::writePngFile(other, dir / "missing/dir/icon.png"));
    SDL_FreeSurface(other);
}

} // namespace
