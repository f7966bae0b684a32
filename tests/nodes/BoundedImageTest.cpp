// Images from outside: only PNG, JPEG and TIFF reach a decoder, sized by that decoder's own header
// read, and a picture larger than the bounds never gets its pixels allocated.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "assets/BoundedImage.h"
#include "assets/PngWriter.h"
#include "platform/TempDir.h"
#include "support/ImageBombs.h"
#include "support/ResidentPeak.h"
#include "support/SdlAllocationPeak.h"

namespace {

using Outcome = engine::BoundedImage::Outcome;
using namespace testsupport;

// The bound is inclusive and holds for each side: 512 is decoded, 513 is refused.
constexpr int kBound = 512;
constexpr uint32_t kHuge = 3000; // declared by every bomb: 9 million pixels
// More than any header or table of a refused file needs, far less than one row of pixels.
constexpr size_t kMostWhileRefusing = 64 * 1024;

// Reads the whole file in binary, in pieces of up to 4096 bytes. A file that can't be opened gives
// an empty string, just as an empty file does, so a case that expects a decoded picture then fails
// on its outcome.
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

// RGBA32 means the bytes lie in the order R, G, B, A on any machine, the order pixelAt reads. The
// surface is opaque, and the caller frees it.
SDL_Surface* filled(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    return surface;
}

// The same bound goes in for width and height. When the outcome is Decoded the caller has to free
// the surface.
engine::BoundedImage decode(const std::string& bytes) {
    return engine::decodeBoundedImage(bytes.data(), bytes.size(), kBound, kBound);
}

// The pixel at (x, y) of an RGBA32 surface.
SDL_Color pixelAt(const SDL_Surface* surface, int x, int y) {
    // Rows are stepped by pitch, not by width times 4, because a surface may pad its rows. Pitch
    // counts bytes, so the pointer must be a byte pointer.
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
}

// Each file is loaded twice: first by SDL_image's decoder for the named type, which must make the
// large buffer and so proves that the file is a real bomb, then by the bounded decoder, which must
// not. The SVG behind a JPEG start has to end as a broken JPEG: the first bytes settle the
// decoder, and a failure there must not pass the file on to another one.
TEST(BoundedImage, EveryDecoderDeclaringAHugePictureAllocatesNothingOfItsSize) {
    const struct {
        const char* label;
        std::string bytes;
        const char* sdlType; // how the format-guessing decoder would take it
        Outcome outcome;
        const char* format;
    } cases[] = {
        {"PNG", pngBomb(kHuge, kHuge), "PNG", Outcome::TooLarge, "PNG"},
        {"JPEG", jpegBomb(kHuge, kHuge), "JPG", Outcome::TooLarge, "JPEG"},
        {"TIFF", tiffFile({kHuge}, {kHuge}, "xxxx"), "TIF", Outcome::TooLarge, "TIFF"},
        // Readers that take the last entry or skip a stuffed byte as a segment saw 16 x 16.
        {"TIFF with its size twice", tiffFile({kHuge, 16}, {kHuge, 16}, "xxxx"), "TIF",
         Outcome::TooLarge, "TIFF"},
        {"JPEG with a hidden frame", jpegHiddenFrame(kHuge, kHuge), "JPG", Outcome::TooLarge,
         "JPEG"},
        {"SVG behind a JPEG start", svgBehindJpeg(kHuge, kHuge), "SVG", Outcome::Broken, "JPEG"},
        {"SVG", svgText(kHuge, kHuge), "SVG", Outcome::NotAccepted, nullptr},
        {"GIF", gifBomb(kHuge, kHuge), "GIF", Outcome::NotAccepted, nullptr},
        {"BMP", bmpBomb(kHuge, kHuge), "BMP", Outcome::NotAccepted, nullptr},
        {"ICO", icoBomb(kHuge, kHuge, 1), "ICO", Outcome::NotAccepted, nullptr},
        {"CUR", icoBomb(kHuge, kHuge, 2), "CUR", Outcome::NotAccepted, nullptr},
        {"TGA", tgaBomb(kHuge, kHuge), "TGA", Outcome::NotAccepted, nullptr},
        {"PCX", pcxBomb(kHuge, kHuge), "PCX", Outcome::NotAccepted, nullptr},
        {"QOI", qoiBomb(kHuge, kHuge), "QOI", Outcome::NotAccepted, nullptr},
        {"XCF", xcfBomb(kHuge, kHuge), "XCF", Outcome::NotAccepted, nullptr},
        {"WebP", webpBomb(kHuge, kHuge), "WEBP", Outcome::NotAccepted, nullptr},
        {"PNM", pnmBomb(kHuge, kHuge), "PNM", Outcome::NotAccepted, nullptr},
        {"XPM", xpmBomb(kHuge, kHuge), "XPM", Outcome::NotAccepted, nullptr},
        {"LBM", lbmBomb(kHuge, kHuge), "LBM", Outcome::NotAccepted, nullptr},
        {"XV", xvBomb(kHuge, kHuge), "XV", Outcome::NotAccepted, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SdlAllocationPeak peak;
        // The file is a real bomb: a decoder picked by content makes the huge buffer.
        SDL_RWops* stream = SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size()));
        // The 1 makes the loader close the stream. Whether a surface or null comes back doesn't
        // matter, since SDL_FreeSurface accepts null; only the allocation peak counts.
        SDL_FreeSurface(IMG_LoadTyped_RW(stream, 1, c.sdlType));
        // 3000 x 3000 is 9,000,000 bytes at one byte per pixel, the lowest figure that also fits
        // decoders with palette or grey pixels.
        EXPECT_GE(peak.largest(), size_t(kHuge) * kHuge) << c.bytes.size() << " bytes";

        // Without the reset, the 9 million bytes of the first load would still be the peak and the
        // next check would fail.
        peak.reset();
        const engine::BoundedImage image = decode(c.bytes);
        EXPECT_LT(peak.largest(), kMostWhileRefusing);
        EXPECT_EQ(image.outcome, c.outcome);
        EXPECT_EQ(image.surface, nullptr);
        // A refused type has no format name. Null is turned into an empty string on both sides, so
        // the two compare as equal.
        EXPECT_STREQ(image.format ? image.format : "", c.format ? c.format : "");
        // The declared size is reported even though the picture was refused. The other refusals
        // promise no size, so theirs is not checked.
        if (c.outcome == Outcome::TooLarge) {
            EXPECT_EQ(image.width, int(kHuge));
            EXPECT_EQ(image.height, int(kHuge));
        }
    }
}

// Files within every size limit whose decoders would keep or inflate far more on the side: what an
// icon does not need is skipped, reading stops at the last declared row, and what asks for more
// than an icon may is refused. Resident memory counts what libpng and libtiff allocate themselves.
TEST(BoundedImage, WhatADecoderKeepsOnTheSideStaysWithinTheBudget) {
    constexpr size_t kMostBesideThePicture = 12 * 1024 * 1024;
    const std::string rgb16(16 * 16 * 3, '\x40');
    const uint32_t underAMebibyte = (1 << 20) - 64; // libpng's old limit for one chunk was 1 MiB
    const struct {
        const char* label;
        std::string bytes;
        Outcome outcome;
        const char* refusal; // a word of the reason, when refused
    } cases[] = {
        // Before: libtiff kept every value, 1.6 GB.
        {"TIFF of 4,000 private tags on one 390 KB value",
         tiffFile({16}, {16}, rgb16, 4000, 390000), Outcome::Refused, "entries"},
        {"TIFF of 50 private tags on one 390 KB value", tiffFile({16}, {16}, rgb16, 50, 390000),
         Outcome::Decoded, nullptr},
        // Before: libpng inflated and kept each, about 500 MB.
        {"PNG of 480 zTXt chunks", pngWithTextChunks("zTXt", 480, underAMebibyte), Outcome::Decoded,
         nullptr},
        {"PNG of 480 iTXt chunks", pngWithTextChunks("iTXt", 480, underAMebibyte), Outcome::Decoded,
         nullptr},
        // Before: libpng inflated all 500 MiB after the rows, and failed on the last chunk.
        {"PNG of 16 x 16 inflating to 500 MiB", pngInflatingPastItsRows(16, 16, 500),
         Outcome::Decoded, nullptr},
        {"interlaced PNG of 16 x 16 inflating to 500 MiB",
         pngInflatingPastItsRows(16, 16, 500, true), Outcome::Decoded, nullptr},
        // Before: decoded, so those libraries saw the bytes.
        {"TIFF compressed with WebP", tiffCompressed(COMPRESSION_WEBP), Outcome::Refused,
         "compression"},
        {"TIFF compressed with LERC", tiffCompressed(COMPRESSION_LERC), Outcome::Refused,
         "compression"},
        {"TIFF compressed with ZSTD", tiffCompressed(COMPRESSION_ZSTD), Outcome::Refused,
         "compression"},
        {"TIFF compressed with LZMA", tiffCompressed(COMPRESSION_LZMA), Outcome::Refused,
         "compression"},
        // The baseline ones still decode.
        {"TIFF compressed with Deflate", tiffCompressed(COMPRESSION_ADOBE_DEFLATE),
         Outcome::Decoded, nullptr},
        {"TIFF compressed with LZW", tiffCompressed(COMPRESSION_LZW), Outcome::Decoded, nullptr},
        {"TIFF compressed with PackBits", tiffCompressed(COMPRESSION_PACKBITS), Outcome::Decoded,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_FALSE(c.bytes.empty()) << "this libtiff cannot write the file";
        ASSERT_LE(c.bytes.size(), size_t(512 * 1024)); // within the icon's byte limit
        ResidentPeak peak;
        ASSERT_TRUE(peak.available());
        const engine::BoundedImage image = decode(c.bytes);
        EXPECT_LT(peak.growth(), kMostBesideThePicture);
        EXPECT_EQ(image.outcome, c.outcome) << image.refusal;
        if (c.refusal) {
            EXPECT_NE(image.refusal.find(c.refusal), std::string::npos) << image.refusal;
        }
        if (c.outcome != Outcome::Decoded || !image.surface) {
            EXPECT_EQ(image.surface, nullptr);
            SDL_FreeSurface(image.surface);
            continue;
        }
        EXPECT_EQ(image.surface->w, 16);
        EXPECT_EQ(image.surface->h, 16);
        SDL_FreeSurface(image.surface);
    }
}

// This is the reverse of the doubled TIFF size above: there the huge entry came first and the file
// was refused, here 16 comes first and the file must decode. The 768 bytes are the full picture,
// 16 x 16 pixels of 3 bytes.
TEST(BoundedImage, TheSizeCheckedIsTheSizeDecoded) {
    // The first of two ImageWidth entries is the one libtiff decodes; 16 x 16 fits.
    const engine::BoundedImage image = decode(tiffFile({16, kHuge}, {16}, std::string(768, 'x')));
    ASSERT_EQ(image.outcome, Outcome::Decoded);
    EXPECT_EQ(image.width, 16);
    ASSERT_NE(image.surface, nullptr);
    EXPECT_EQ(image.surface->w, 16);
    EXPECT_EQ(image.surface->h, 16);
    SDL_FreeSurface(image.surface);
}

TEST(BoundedImage, DecodesPngJpegAndTiffWithinTheBounds) {
    TempDir dir;
    SDL_Surface* red = filled(37, 19, 220, 20, 20);
    ASSERT_TRUE(engine::writePngFile(red, dir / "a.png"));
    ASSERT_EQ(IMG_SaveJPG(red, (dir / "a.jpg").c_str(), 95), 0);
    SDL_FreeSurface(red);
    std::string rgb;
    for (int i = 0; i < 6; ++i)
        rgb += std::string("\x14\xC8\x1E", 3); // 20, 200, 30
    SDL_Surface* edge = filled(kBound, kBound, 1, 2, 3);
    ASSERT_TRUE(engine::writePngFile(edge, dir / "edge.png"));
    SDL_FreeSurface(edge);
    SDL_Surface* wide = filled(kBound + 1, 4, 1, 2, 3);
    ASSERT_TRUE(engine::writePngFile(wide, dir / "wide.png"));
    SDL_FreeSurface(wide);
    SDL_Surface* tall = filled(4, kBound + 1, 1, 2, 3);
    ASSERT_TRUE(engine::writePngFile(tall, dir / "tall.png"));
    SDL_FreeSurface(tall);

    const struct {
        const char* label;
        std::string bytes;
        Outcome outcome;
        int w, h;
        SDL_Color colour; // of the pixel at (0, 0), within 8 per channel
    } cases[] = {
        {"png", bytesOf(dir / "a.png"), Outcome::Decoded, 37, 19, {220, 20, 20, 255}},
        {"jpeg", bytesOf(dir / "a.jpg"), Outcome::Decoded, 37, 19, {220, 20, 20, 255}},
        {"tiff", tiffFile({3}, {2}, rgb), Outcome::Decoded, 3, 2, {20, 200, 30, 255}},
        {"png at the bounds",
         bytesOf(dir / "edge.png"),
         Outcome::Decoded,
         kBound,
         kBound,
         {1, 2, 3, 255}},
        {"png one wider", bytesOf(dir / "wide.png"), Outcome::TooLarge, kBound + 1, 4, {}},
        {"png interlaced",
         pngSolid(13, 11, 0x3C64C8FF, true),
         Outcome::Decoded,
         13,
         11,
         {60, 100, 200, 255}},
        // Passes left empty by a narrow picture are skipped.
        {"png interlaced 1 x 1",
         pngSolid(1, 1, 0x3C64C8FF, true),
         Outcome::Decoded,
         1,
         1,
         {60, 100, 200, 255}},
        {"png interlaced 3 x 2",
         pngSolid(3, 2, 0x3C64C8FF, true),
         Outcome::Decoded,
         3,
         2,
         {60, 100, 200, 255}},
        {"png one taller", bytesOf(dir / "tall.png"), Outcome::TooLarge, 4, kBound + 1, {}},
        {"png cut in its data", bytesOf(dir / "a.png").substr(0, 50), Outcome::Broken, 37, 19, {}},
        {"jpeg cut in its header", bytesOf(dir / "a.jpg").substr(0, 30), Outcome::Broken, 0, 0, {}},
        {"tiff strip past the end",
         tiffFile({3}, {2}, "").substr(0, 60),
         Outcome::Broken,
         0,
         0,
         {}},
        {"text", "<html>no image</html>", Outcome::NotAccepted, 0, 0, {}},
        {"empty", "", Outcome::NotAccepted, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const engine::BoundedImage image = decode(c.bytes);
        EXPECT_EQ(image.outcome, c.outcome);
        if (c.outcome == Outcome::Decoded || c.outcome == Outcome::TooLarge) {
            EXPECT_EQ(image.width, c.w);
            EXPECT_EQ(image.height, c.h);
        }
        if (c.outcome != Outcome::Decoded) {
            EXPECT_EQ(image.surface, nullptr);
            continue;
        }
        ASSERT_NE(image.surface, nullptr);
        EXPECT_EQ(image.surface->w, c.w);
        EXPECT_EQ(image.surface->h, c.h);
        // The first pixel and the last: an interlaced picture is whole only after its last pass.
        for (const SDL_Color got :
             {pixelAt(image.surface, 0, 0), pixelAt(image.surface, c.w - 1, c.h - 1)}) {
            EXPECT_NEAR(got.r, c.colour.r, 8);
            EXPECT_NEAR(got.g, c.colour.g, 8);
            EXPECT_NEAR(got.b, c.colour.b, 8);
            EXPECT_EQ(got.a, 255);
        }
        SDL_FreeSurface(image.surface);
    }
}

} // namespace
