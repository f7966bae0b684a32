/*
 * Reads the size an image declares by walking its header bytes. readImageSize picks a parser by
 * signature, and the parser reads through Bytes, whose accessors do no range check, so has must
 * succeed before a read. The values found go through positive, which refuses zero and anything
 * above the int range. A false result leaves both outputs untouched.
 */
#include "assets/ImageHeader.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

class Bytes {
public:
    Bytes(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}

    // Subtracting after the first test avoids the overflow that at + count could cause: 10 in 12
    // bytes leaves 2, so a count of 4 fails.
    bool has(size_t at, size_t count) const { return at <= size_ && count <= size_ - at; }
    uint32_t big16(size_t at) const { return uint32_t(data_[at]) << 8 | data_[at + 1]; }
    uint32_t big32(size_t at) const { return big16(at) << 16 | big16(at + 2); }
    uint32_t little16(size_t at) const { return uint32_t(data_[at + 1]) << 8 | data_[at]; }
    uint32_t little32(size_t at) const { return little16(at + 2) << 16 | little16(at); }
    uint8_t at(size_t i) const { return data_[i]; }
    bool startsWith(const char* bytes, size_t count) const {
        return size_ >= count && std::memcmp(data_, bytes, count) == 0;
    }
    size_t size() const { return size_; }

private:
    const uint8_t* data_;
    size_t size_;
};

bool positive(uint32_t w, uint32_t h, int& width, int& height) {
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Signature, then the IHDR chunk first: length 13, "IHDR", width, height.
bool pngSize(const Bytes& b, int& width, int& height) {
    // 24 bytes cover the 8-byte signature, the chunk's length and type, and the two sizes at 16
    // and 20.
    if (!b.has(0, 24)) return false;
    static const char ihdr[] = {'I', 'H', 'D', 'R'};
    for (size_t i = 0; i < 4; ++i)
        if (b.at(12 + i) != static_cast<uint8_t>(ihdr[i])) return false;
    return positive(b.big32(16), b.big32(20), width, height);
}

// Segments after SOI until a start-of-frame marker (C0..CF except C4, C8, CC).
bool jpegSize(const Bytes& b, int& width, int& height) {
    size_t at = 2;
    while (b.has(at, 4)) {
        if (b.at(at) != 0xFF) return false;
        const uint8_t marker = b.at(at + 1);
        if (marker == 0xFF) { // fill byte
            // Moving on by one lets the next FF serve as the start of the marker.
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2; // markers without a length
            continue;
        }
        const uint32_t length = b.big16(at + 2);
        // The length includes its own two bytes, so anything below 2 is malformed.
        if (length < 2) return false;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (!b.has(at + 4, 5)) return false;
            // A precision byte follows the length, then the height comes before the width, hence
            // the swapped offsets.
            return positive(b.big16(at + 7), b.big16(at + 5), width, height);
        }
        // A segment at 2 with length 16 puts the next marker at 20.
        at += 2 + length;
    }
    return false;
}

// The first image directory's ImageWidth (256) and ImageLength (257) entries.
bool tiffSize(const Bytes& b, int& width, int& height) {
    if (!b.has(0, 8)) return false;
    const bool little = b.at(0) == 'I';
    auto u16 = [&](size_t at) { return little ? b.little16(at) : b.big16(at); };
    auto u32 = [&](size_t at) { return little ? b.little32(at) : b.big32(at); };
    const size_t directory = u32(4);
    if (!b.has(directory, 2)) return false;
    const uint32_t entries = u16(directory);
    uint32_t w = 0, h = 0;
    for (uint32_t i = 0; i < entries; ++i) {
        // Entries follow the 2-byte count, so with the directory at 8 the second one starts at 22.
        const size_t entry = directory + 2 + size_t(i) * 12;
        if (!b.has(entry, 12)) return false;
        const uint32_t tag = u16(entry);
        // A SHORT fills the first two bytes of the value field in either byte order, so a
        // four-byte read would be wrong for big-endian files. Other types yield 0, which positive
        // refuses.
        const uint32_t type = u16(entry + 2);
        if (tag != 256 && tag != 257) continue;
        // SHORT (3) or LONG (4), one value, stored in the entry itself.
        const uint32_t value = type == 3 ? u16(entry + 8) : type == 4 ? u32(entry + 8) : 0;
        (tag == 256 ? w : h) = value;
    }
    return positive(w, h, width, height);
}

} // namespace

bool readImageSize(const void* data, size_t size, int& width, int& height) {
    if (!data) return false;
    const Bytes b(data, size);
    if (b.startsWith("\x89PNG\r\n\x1a\n", 8)) return pngSize(b, width, height);
    if (b.startsWith("\xFF\xD8", 2)) return jpegSize(b, width, height);
    // Both signatures contain a zero byte, so the length has to be passed explicitly.
    if (b.startsWith("II*\0", 4) || b.startsWith("MM\0*", 4)) return tiffSize(b, width, height);
    return false;
}

} // namespace engine
