#include "TiffDirectory.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace engine {
namespace bounded {
namespace {

constexpr size_t kMostEntries = 64;
// Strip or tile tables of a 512 x 512 picture take a few KiB; a 16-bit palette (384 KiB) is more.
constexpr uint64_t kMostValueBytes = 64 * 1024;

// The tags libtiff's RGBA reader uses; every other entry is left out of the directory it sees.
constexpr uint16_t kPictureTags[] = {
    254, 255,           // subfile type
    256, 257,           // width, length
    258, 259,           // bits per sample, compression
    262, 266,           // photometric interpretation, fill order
    273, 274,           // strip offsets, orientation
    277, 278, 279,      // samples per pixel, rows per strip, strip byte counts
    284, 317, 320,      // planar configuration, predictor, colour map
    322, 323, 324, 325, // tile width, length, offsets, byte counts
    332, 338, 339,      // ink set, extra samples, sample format
    347,                // JPEG tables
    529, 530, 531, 532, // YCbCr coefficients, subsampling, positioning, reference black and white
};

constexpr uint16_t kCompression = 259;

// Bytes per value of each field type of a classic TIFF (1 to 13), 0 for an unknown type.
size_t typeSize(uint16_t type) {
    static const size_t sizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
    return type < sizeof sizes / sizeof sizes[0] ? sizes[type] : 0;
}

bool isPictureTag(uint16_t tag) {
    return std::find(std::begin(kPictureTags), std::end(kPictureTags), tag) !=
           std::end(kPictureTags);
}

class Reader {
public:
    Reader(const unsigned char* data, size_t size) : data_(data), size_(size) {
        bigEndian_ = size >= 2 && data[0] == 'M';
    }
    bool has(uint64_t at, uint64_t count) const { return at <= size_ && count <= size_ - at; }
    uint16_t u16(size_t at) const {
        return bigEndian_ ? uint16_t(data_[at] << 8 | data_[at + 1])
                          : uint16_t(data_[at + 1] << 8 | data_[at]);
    }
    uint32_t u32(size_t at) const {
        return bigEndian_ ? uint32_t(u16(at)) << 16 | u16(at + 2)
                          : uint32_t(u16(at + 2)) << 16 | u16(at);
    }
    void put32(std::string& out, uint32_t value) const {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian_ ? 24 - 8 * i : 8 * i;
            out += static_cast<char>(value >> shift & 0xff);
        }
    }
    void put16(std::string& out, uint16_t value) const {
        out += static_cast<char>(bigEndian_ ? value >> 8 : value & 0xff);
        out += static_cast<char>(bigEndian_ ? value & 0xff : value >> 8);
    }

private:
    const unsigned char* data_;
    size_t size_;
    bool bigEndian_;
};

// Cut short or pointing outside the file: libtiff would fail it too.
TiffDirectory broken() {
    return TiffDirectory();
}

TiffDirectory refused(const char* format, unsigned long value) {
    TiffDirectory directory;
    directory.verdict = TiffDirectory::Verdict::Refused;
    char text[120];
    std::snprintf(text, sizeof text, format, value);
    directory.refusal = text;
    return directory;
}

} // namespace

bool isBaselineTiffCompression(uint32_t compression) {
    // None, LZW, JPEG, Deflate (Adobe's and the old code), PackBits.
    return compression == 1 || compression == 5 || compression == 7 || compression == 8 ||
           compression == 32946 || compression == 32773;
}

TiffDirectory screenTiffDirectory(const unsigned char* data, size_t size) {
    const Reader file(data, size);
    if (!file.has(0, 8) || size >= 0x7fffffffu) return broken();
    const uint32_t at = file.u32(4);
    if (!file.has(at, 2)) return broken();
    const uint16_t count = file.u16(at);
    if (count > kMostEntries)
        return refused("TIFF directory of %lu entries, more than an icon needs", count);
    if (!file.has(at + 2, uint64_t(count) * 12)) return broken();

    TiffDirectory directory;
    std::string kept;
    uint16_t keptCount = 0;
    uint64_t valueBytes = 0;
    std::set<uint16_t> seen;
    for (uint16_t i = 0; i < count; ++i) {
        const size_t entry = at + 2 + size_t(i) * 12;
        const uint16_t tag = file.u16(entry);
        const uint16_t type = file.u16(entry + 2);
        const uint32_t values = file.u32(entry + 4);
        // The first of a repeated tag is the one libtiff reads.
        if (!isPictureTag(tag) || !seen.insert(tag).second) continue;
        if (typeSize(type) == 0) return refused("TIFF entry of unknown type %lu", type);
        valueBytes += uint64_t(values) * typeSize(type);
        if (valueBytes > kMostValueBytes)
            return refused("TIFF directory values of more than %lu bytes",
                           static_cast<unsigned long>(kMostValueBytes));
        if (tag == kCompression) {
            const uint32_t scheme = type == 3 ? file.u16(entry + 8) : file.u32(entry + 8);
            if (values != 1 || (type != 3 && type != 4) || !isBaselineTiffCompression(scheme))
                return refused("TIFF compression %lu is not a baseline one", scheme);
        }
        kept.append(reinterpret_cast<const char*>(data + entry), 12);
        ++keptCount;
    }
    file.put16(directory.entries, keptCount);
    directory.entries += kept;
    file.put32(directory.entries, 0);                              // no next directory
    directory.placedAt = static_cast<uint32_t>(size + (size & 1)); // directories start on a word
    directory.header.assign(reinterpret_cast<const char*>(data), 4);
    file.put32(directory.header, directory.placedAt);
    directory.verdict = TiffDirectory::Verdict::Accepted;
    return directory;
}

} // namespace bounded
} // namespace engine
