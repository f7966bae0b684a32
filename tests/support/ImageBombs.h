#pragma once

// Small files that declare a large picture, one per format the image decoders of the machine
// know, and a few small real images to decode. Sizes are in pixels.

#include <zlib.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

class ByteWriter {
public:
    ByteWriter& text(const std::string& s) {
        bytes += s;
        return *this;
    }
    ByteWriter& u8(uint32_t v) {
        bytes += static_cast<char>(v & 255);
        return *this;
    }
    ByteWriter& le16(uint32_t v) { return u8(v).u8(v >> 8); }
    ByteWriter& le32(uint32_t v) { return le16(v & 0xffff).le16(v >> 16); }
    ByteWriter& be16(uint32_t v) { return u8(v >> 8).u8(v); }
    ByteWriter& be32(uint32_t v) { return be16(v >> 16).be16(v & 0xffff); }
    ByteWriter& zeros(size_t n) {
        bytes.append(n, '\0');
        return *this;
    }
    std::string bytes;
};

// A PNG chunk with its CRC.
inline std::string pngChunk(const std::string& type, const std::string& data) {
    ByteWriter b;
    b.be32(static_cast<uint32_t>(data.size())).text(type).text(data);
    const auto* crcStart = reinterpret_cast<const Bytef*>(b.bytes.data() + 4);
    b.be32(static_cast<uint32_t>(crc32(0, crcStart, static_cast<uInt>(4 + data.size()))));
    return b.bytes;
}

// Signature, IHDR (8-bit RGBA) and a few bytes of image data.
inline std::string pngBomb(uint32_t w, uint32_t h) {
    ByteWriter ihdr;
    ihdr.be32(w).be32(h).u8(8).u8(6).u8(0).u8(0).u8(0);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr.bytes) +
           pngChunk("IDAT", std::string("\x78\x9c\x03\0\0\0\0\x01", 8)) + pngChunk("IEND", "");
}

// SOI, a quantisation table, a baseline frame of w x h with one component, and a scan header.
inline std::string jpegBomb(uint32_t w, uint32_t h) {
    ByteWriter b;
    b.u8(0xFF).u8(0xD8);
    b.u8(0xFF).u8(0xDB).be16(67).u8(0);
    for (int i = 0; i < 64; ++i)
        b.u8(1);
    b.u8(0xFF).u8(0xC0).be16(11).u8(8).be16(h).be16(w).u8(1).u8(1).u8(0x11).u8(0);
    b.u8(0xFF).u8(0xDA).be16(8).u8(1).u8(1).u8(0x00).u8(0).u8(63).u8(0);
    b.zeros(16);
    return b.bytes;
}

// Little-endian TIFF, uncompressed 8-bit RGB in one strip. Each entry of `widths` and `heights`
// becomes an ImageWidth or ImageLength entry (repeated ones make a directory two readers may
// read differently; libtiff takes the first); `pixels` is the strip (w * h * 3 bytes for a real
// image, anything for a bomb).
inline std::string tiffFile(std::initializer_list<uint32_t> widths,
                            std::initializer_list<uint32_t> heights, const std::string& pixels) {
    struct Entry {
        uint16_t tag, type;
        uint32_t count, value;
    };
    std::vector<Entry> entries;
    for (uint32_t w : widths)
        entries.push_back({256, 4, 1, w});
    for (uint32_t h : heights)
        entries.push_back({257, 4, 1, h});
    const uint32_t h = *heights.begin();
    const uint32_t entryCount = static_cast<uint32_t>(entries.size()) + 7;
    const uint32_t bitsAt = 8 + 2 + entryCount * 12 + 4;
    const uint32_t stripAt = bitsAt + 6;
    entries.push_back({258, 3, 3, bitsAt}); // BitsPerSample 8, 8, 8 (stored apart)
    entries.push_back({259, 3, 1, 1});      // no compression
    entries.push_back({262, 3, 1, 2});      // RGB
    entries.push_back({273, 4, 1, stripAt});
    entries.push_back({277, 3, 1, 3}); // samples per pixel
    entries.push_back({278, 4, 1, h}); // rows per strip
    entries.push_back({279, 4, 1, static_cast<uint32_t>(pixels.size())});
    ByteWriter b;
    b.text(std::string("II*\0", 4)).le32(8).le16(entryCount);
    for (const Entry& e : entries) {
        b.le16(e.tag).le16(e.type).le32(e.count);
        if (e.type == 3 && e.count == 1) {
            b.le16(e.value).le16(0);
        } else {
            b.le32(e.value);
        }
    }
    b.le32(0).le16(8).le16(8).le16(8).text(pixels);
    return b.bytes;
}

// A JPEG whose first marker is a stuffed zero byte with a length: a reader that takes it for a
// segment skips to a 16 x 16 frame, while libjpeg scans on and decodes the w x h frame inside.
inline std::string jpegHiddenFrame(uint32_t w, uint32_t h) {
    const std::string hidden = jpegBomb(w, h).substr(2);
    ByteWriter b;
    b.u8(0xFF).u8(0xD8).u8(0xFF).u8(0x00).be16(static_cast<uint32_t>(2 + hidden.size()));
    b.text(hidden);
    b.u8(0xFF).u8(0xC0).be16(11).u8(8).be16(16).be16(16).u8(1).u8(1).u8(0x11).u8(0);
    b.u8(0xFF).u8(0xDA).be16(8).u8(1).u8(1).u8(0x00).u8(0).u8(63).u8(0);
    return b.bytes;
}

inline std::string svgText(uint32_t w, uint32_t h) {
    const std::string W = std::to_string(w), H = std::to_string(h);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + W + "\" height=\"" + H +
           "\"><rect width=\"" + W + "\" height=\"" + H + "\" fill=\"red\"/></svg>";
}

// A JPEG start whose frame reads 257 x 257 (no zero byte anywhere), then an SVG body: a decoder
// that guesses by content finds "<svg" and draws that.
inline std::string svgBehindJpeg(uint32_t w, uint32_t h) {
    ByteWriter b;
    b.u8(0xFF).u8(0xD8).u8(0xFF).u8(0xC0).be16(257).u8(8).be16(257).be16(257).u8(1).u8(1);
    b.u8(0x11).u8(1).text(svgText(w, h));
    return b.bytes;
}

inline std::string bmpBomb(uint32_t w, uint32_t h) {
    ByteWriter b;
    b.text("BM").le32(54).le32(0).le32(54);
    b.le32(40).le32(w).le32(h).le16(1).le16(32).le32(0).le32(0).le32(2835).le32(2835);
    b.le32(0).le32(0);
    return b.bytes;
}

// An icon directory of one entry whose bitmap declares w x h (its height counts twice: image
// and mask). `type` 1 is ICO, 2 is CUR.
inline std::string icoBomb(uint32_t w, uint32_t h, uint32_t type) {
    ByteWriter b;
    b.le16(0).le16(type).le16(1);
    b.u8(0).u8(0).u8(0).u8(0).le16(1).le16(32).le32(40).le32(22);
    b.le32(40).le32(w).le32(h * 2).le16(1).le16(32).le32(0).le32(0).le32(0).le32(0);
    b.le32(0).le32(0);
    return b.bytes;
}

inline std::string gifBomb(uint32_t w, uint32_t h) {
    ByteWriter b;
    b.text("GIF89a").le16(w).le16(h).u8(0x80).u8(0).u8(0).zeros(6);
    b.text(",").le16(0).le16(0).le16(w).le16(h).u8(0).u8(2).u8(0).text(";");
    return b.bytes;
}

inline std::string tgaBomb(uint32_t w, uint32_t h) {
    ByteWriter b;
    b.u8(0).u8(0).u8(2).zeros(5).le16(0).le16(0).le16(w).le16(h).u8(32).u8(0x28);
    return b.bytes;
}

inline std::string pcxBomb(uint32_t w, uint32_t h) {
    ByteWriter b;
    b.u8(0x0A).u8(5).u8(1).u8(8).le16(0).le16(0).le16(w - 1).le16(h - 1).le16(72).le16(72);
    b.zeros(48).u8(0).u8(3).le16(w).le16(1).zeros(58);
    return b.bytes;
}

inline std::string qoiBomb(uint32_t w, uint32_t h) {
    ByteWriter b;
    b.text("qoif").be32(w).be32(h).u8(4).u8(0).zeros(7).u8(1);
    return b.bytes;
}

inline std::string xcfBomb(uint32_t w, uint32_t h) {
    ByteWriter b;
    b.text(std::string("gimp xcf file\0", 14)).be32(w).be32(h).be32(0);
    b.be32(0).be32(0); // end of the properties
    b.be32(0).be32(0); // no layers, no channels
    return b.bytes;
}

inline std::string webpBomb(uint32_t w, uint32_t h) {
    ByteWriter chunk;
    chunk.text("VP8X").le32(10).u8(0).zeros(3);
    chunk.u8((w - 1) & 255).u8((w - 1) >> 8 & 255).u8((w - 1) >> 16 & 255);
    chunk.u8((h - 1) & 255).u8((h - 1) >> 8 & 255).u8((h - 1) >> 16 & 255);
    ByteWriter b;
    b.text("RIFF").le32(static_cast<uint32_t>(4 + chunk.bytes.size())).text("WEBP");
    return b.text(chunk.bytes).bytes;
}

inline std::string pnmBomb(uint32_t w, uint32_t h) {
    return "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
}

inline std::string xpmBomb(uint32_t w, uint32_t h) {
    return "/* XPM */\nstatic char *bomb[] = {\n\"" + std::to_string(w) + " " + std::to_string(h) +
           " 1 1\",\n\"a c #FF0000\",\n\"aaaa\"\n};\n";
}

inline std::string lbmBomb(uint32_t w, uint32_t h) {
    ByteWriter header;
    header.be16(w).be16(h).be16(0).be16(0).u8(24).u8(0).u8(0).u8(0).be16(0).u8(1).u8(1);
    header.be16(w).be16(h);
    ByteWriter b;
    b.text("FORM").be32(static_cast<uint32_t>(4 + 8 + header.bytes.size() + 8 + 8)).text("ILBM");
    b.text("BMHD").be32(static_cast<uint32_t>(header.bytes.size())).text(header.bytes);
    b.text("BODY").be32(8).zeros(8);
    return b.bytes;
}

inline std::string xvBomb(uint32_t w, uint32_t h) {
    return "P7 332\n#XVVERSION:\n#END_OF_COMMENTS\n" + std::to_string(w) + " " + std::to_string(h) +
           " 255\n";
}

} // namespace testsupport
