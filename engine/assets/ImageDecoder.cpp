/*
 * Turns PNG, JPEG or TIFF bytes into SDL surfaces under fixed limits on file size and side length,
 * and tells cheaply whether a PNG file is complete. Files and memory blocks both end in
 * decodeBounded, which hands over a surface or null. The completeness check is a separate path
 * that reads only the two ends of a file. Nothing is kept between calls.
 */
#include "assets/ImageDecoder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "assets/BoundedImage.h"
#include "core/Log.h"

namespace engine {
namespace {

// The pack's images meet the check downloaded icons meet: only PNG, JPEG or TIFF, and a header
// that declares more than this is refused before any pixel buffer exists (the pack's largest
// image is a 1024-point background).
constexpr int kLargestSide = 4096;
// No image of that size needs more bytes than this.
constexpr off_t kLargestFile = 64 << 20;

// Only the Decoded outcome carries a surface out, and the caller then owns it; the others end in
// null. The name serves the log lines alone.
SDL_Surface* decodeBounded(const void* data, size_t size, const char* name) {
    const BoundedImage image = decodeBoundedImage(data, size, kLargestSide, kLargestSide);
    switch (image.outcome) {
    case BoundedImage::Outcome::Decoded:
        return image.surface;
    case BoundedImage::Outcome::TooLarge:
        log("ImageDecoder: %s declares %d x %d, more than %d x %d: refused", name, image.width,
            image.height, kLargestSide, kLargestSide);
        break;
    case BoundedImage::Outcome::NotAccepted:
        log("ImageDecoder: %s is not a PNG, JPEG or TIFF image", name);
        break;
    case BoundedImage::Outcome::Refused:
        log("ImageDecoder: %s refused: %s", name, image.refusal.c_str());
        break;
    case BoundedImage::Outcome::Broken:
        break; // the caller says it cannot be decoded
    }
    return nullptr;
}

// Each byte is widened before its shift, because a byte of 0x80 or more shifted left by 24 would
// overflow an int. The bytes 0, 0, 4, 0 give 1024.
uint32_t bigEndian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// A short read counts as failure, so a caller never looks at bytes that were not filled. The
// offset is explicit and the descriptor's own position does not move.
bool readAt(int fd, unsigned char* out, size_t size, off_t offset) {
    return ::pread(fd, out, size, offset) == static_cast<ssize_t>(size);
}

// The signature, then IHDR: length 13, type, width, height, depth, colour type, compression,
// filter, interlace, CRC.
constexpr size_t kPngHead = 8 + 4 + 4 + 13 + 4;
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr unsigned char kPngEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};

// Expects kPngHead (33) readable bytes. The chunk length is at 8, its type at 12, its 13 data
// bytes at 16 and its CRC at 29.
bool saneHeader(const unsigned char* head) {
    if (std::memcmp(head, kPngSignature, 8) != 0 || bigEndian(head + 8) != 13 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    const unsigned char* fields = head + 16;
    const uint32_t width = bigEndian(fields), height = bigEndian(fields + 4);
    const int depth = fields[8], colour = fields[9];
    // Palette images (colour 3) stop at depth 8, and colours 2, 4 and 6 need 8 or 16. Any other
    // colour value, such as 5, fails whatever its depth.
    const bool depthFits =
        colour == 0   ? (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)
        : colour == 3 ? (depth == 1 || depth == 2 || depth == 4 || depth == 8)
                      : (colour == 2 || colour == 4 || colour == 6) && (depth == 8 || depth == 16);
    // A PNG chunk's CRC covers its type and data but not its length, hence 17 bytes from offset
    // 12.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), head + 12, 4 + 13);
    return width >= 1 && height >= 1 && width <= uint32_t(kLargestSide) &&
           height <= uint32_t(kLargestSide) && depthFits && fields[10] == 0 && fields[11] == 0 &&
           fields[12] <= 1 && crc == bigEndian(head + 12 + 4 + 13);
}

} // namespace

bool isWholePngFile(const std::string& fullPath) {
    // Non-blocking: a FIFO under the name must not hold the frame (it is then no regular file).
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    unsigned char head[kPngHead], end[sizeof kPngEnd];
    // The order matters: the lower size bound, 33 + 12 = 45 bytes, keeps the tail offset from
    // going negative, and both reads must succeed before the buffers are compared. In a 1000-byte
    // file the tail is read at 988.
    const bool whole = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                       info.st_size >= off_t(kPngHead + sizeof end) &&
                       info.st_size <= kLargestFile && readAt(fd, head, sizeof head, 0) &&
                       readAt(fd, end, sizeof end, info.st_size - off_t(sizeof end)) &&
                       saneHeader(head) && std::memcmp(end, kPngEnd, sizeof end) == 0;
    ::close(fd);
    return whole;
}

SDL_Surface* convertedTo(SDL_Surface* image, uint32_t sdlFormat) {
    if (!image || image->format->format == sdlFormat) return image;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(image, sdlFormat, 0);
    // The source is freed even when the conversion failed, so the caller must not touch it after
    // this call either way.
    SDL_FreeSurface(image);
    return converted;
}

SDL_Surface* decodeImageFile(const std::string& fullPath) {
    struct stat info {};
    // Testing for a regular file before fopen matters because opening a FIFO for reading would
    // block until a writer came.
    if (::stat(fullPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    if (info.st_size > kLargestFile) {
        log("ImageDecoder: %s is %lld bytes, more than an image may be: refused", fullPath.c_str(),
            static_cast<long long>(info.st_size));
        return nullptr;
    }
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) return nullptr;
    std::vector<unsigned char> bytes(static_cast<size_t>(info.st_size));
    const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    // The count actually read is passed on, not the size from stat, so a file that shrank in
    // between is decoded from its real bytes only.
    return decodeBounded(bytes.data(), read, fullPath.c_str());
}

SDL_Surface* decodeImageData(const void* data, size_t size) {
    if (!data || size == 0) return nullptr;
    return decodeBounded(data, size, "image data");
}

} // namespace engine
