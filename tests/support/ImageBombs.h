#pragma once

// Small files that declare a large picture, one per format the image decoders of the machine
// know, and a few small real images to decode. Sizes are in pixels.

#include <tiffio.h>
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

// An 8-bit RGBA PNG of w x h: signature and IHDR.
inline std::string pngStart(uint32_t w, uint32_t h, bool interlaced = false) {
    ByteWriter ihdr;
    ihdr.be32(w).be32(h).u8(8).u8(6).u8(0).u8(0).u8(interlaced ? 1 : 0);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr.bytes);
}

// Signature, IHDR (8-bit RGBA) and a few bytes of image data.
inline std::string pngBomb(uint32_t w, uint32_t h) {
    return pngStart(w, h) + pngChunk("IDAT", std::string("\x78\x9c\x03\0\0\0\0\x01", 8)) +
           pngChunk("IEND", "");
}

// A PNG of w x h in one colour (RGBA), Adam7-interlaced or not.
inline std::string pngSolid(uint32_t w, uint32_t h, uint32_t rgba, bool interlaced) {
    struct Pass {
        uint32_t x, y, dx, dy;
    };
    const std::vector<Pass> passes =
        interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                   : std::vector<Pass>{{0, 0, 1, 1}};
    ByteWriter pixel;
    pixel.be32(rgba);
    std::string raw;
    for (const Pass& p : passes) {
        const uint32_t pw = w > p.x ? (w - p.x + p.dx - 1) / p.dx : 0;
        const uint32_t ph = h > p.y ? (h - p.y + p.dy - 1) / p.dy : 0;
        for (uint32_t y = 0; pw && y < ph; ++y) {
            raw += '\0'; // no filter
            for (uint32_t x = 0; x < pw; ++x)
                raw += pixel.bytes;
        }
    }
    std::string data(compressBound(static_cast<uLong>(raw.size())), '\0');
    uLongf length = static_cast<uLongf>(data.size());
    compress(reinterpret_cast<Bytef*>(&data[0]), &length,
             reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
    data.resize(length);
    return pngStart(w, h, interlaced) + pngChunk("IDAT", data) + pngChunk("IEND", "");
}

// A zlib stream of `bytes` bytes of `fill`: one deflated MiB, flushed so it stands alone, said
// again and again, then the rest; so hundreds of MiB take a few hundred KiB and a moment to build.
inline std::string repeatDeflated(uint64_t bytes, char fill = '\0') {
    z_stream z{};
    deflateInit(&z, 9);
    auto deflated = [&z, fill](size_t count, int flush) {
        std::string input(count, fill);
        std::string output(deflateBound(&z, static_cast<uLong>(count)) + 64, '\0');
        z.next_in = reinterpret_cast<Bytef*>(&input[0]);
        z.avail_in = static_cast<uInt>(count);
        z.next_out = reinterpret_cast<Bytef*>(&output[0]);
        z.avail_out = static_cast<uInt>(output.size());
        deflate(&z, flush);
        output.resize(output.size() - z.avail_out);
        return output;
    };
    const std::string mebibyte(1 << 20, fill), rest(static_cast<size_t>(bytes & 0xfffff), fill);
    const auto adlerOf = [](const std::string& data) {
        return adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()),
                       static_cast<uInt>(data.size()));
    };
    uLong adler = adler32(0, nullptr, 0);
    std::string stream;
    if (bytes >> 20) {
        const std::string once = deflated(1 << 20, Z_FULL_FLUSH); // with the stream header
        const uLong onceAdler = adlerOf(mebibyte);
        stream = once;
        adler = onceAdler;
        for (uint64_t i = 1; i < bytes >> 20; ++i) {
            stream.append(once, 2, std::string::npos);
            adler = adler32_combine(adler, onceAdler, 1 << 20);
        }
    }
    stream += deflated(rest.size(), Z_FINISH);
    deflateEnd(&z);
    adler = adler32_combine(adler, adlerOf(rest), static_cast<z_off_t>(rest.size()));
    stream.resize(stream.size() - 4); // zlib's checksum was of one MiB: the whole stream's instead
    ByteWriter checksum;
    checksum.be32(static_cast<uint32_t>(adler));
    return stream + checksum.bytes;
}

// A PNG that declares w x h but whose pixel data inflates to `mebibytes` MiB (zeros: the rows are
// transparent black), in IDAT chunks of 64 KiB. Its last chunk's checksum is wrong: a decoder
// that reads on past the declared rows fails on it, one that stops there never sees it.
inline std::string pngInflatingPastItsRows(uint32_t w, uint32_t h, uint32_t mebibytes,
                                           bool interlaced = false) {
    const std::string data = repeatDeflated(uint64_t(mebibytes) << 20);
    std::string file = pngStart(w, h, interlaced);
    for (size_t at = 0; at < data.size(); at += 65536) {
        file += pngChunk("IDAT", data.substr(at, 65536));
        if (at + 65536 >= data.size()) file[file.size() - 1] ^= 1;
    }
    return file + pngChunk("IEND", "");
}

// A 16 x 16 PNG after `count` text chunks of `type` ("zTXt" or "iTXt"), each inflating to
// `inflated` bytes, all of which libpng inflates and keeps unless told to skip them.
inline std::string pngWithTextChunks(const std::string& type, uint32_t count, uint32_t inflated) {
    std::string text = "Comment";
    text += '\0';
    if (type == "iTXt")
        text += std::string("\1\0\0\0", 4); // compressed; no language, no key
    else
        text += '\0';                      // zTXt: deflate
    text += repeatDeflated(inflated, 'A'); // a text of zeros would be kept as an empty one
    std::string file = pngStart(16, 16);
    const std::string chunk = pngChunk(type, text);
    for (uint32_t i = 0; i < count; ++i)
        file += chunk;
    return file + pngChunk("IDAT", repeatDeflated(16 * (1 + 16 * 4))) + pngChunk("IEND", "");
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
// image, anything for a bomb). `privateTags` more entries (tags 60000 on, as a vendor's) each
// point at the same `privateBytes` bytes after the strip.
inline std::string tiffFile(std::initializer_list<uint32_t> widths,
                            std::initializer_list<uint32_t> heights, const std::string& pixels,
                            uint32_t privateTags = 0, uint32_t privateBytes = 0) {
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
    const uint32_t entryCount = static_cast<uint32_t>(entries.size()) + 7 + privateTags;
    const uint32_t bitsAt = 8 + 2 + entryCount * 12 + 4;
    const uint32_t stripAt = bitsAt + 6;
    const uint32_t privateAt = stripAt + static_cast<uint32_t>(pixels.size());
    entries.push_back({258, 3, 3, bitsAt}); // BitsPerSample 8, 8, 8 (stored apart)
    entries.push_back({259, 3, 1, 1});      // no compression
    entries.push_back({262, 3, 1, 2});      // RGB
    entries.push_back({273, 4, 1, stripAt});
    entries.push_back({277, 3, 1, 3}); // samples per pixel
    entries.push_back({278, 4, 1, h}); // rows per strip
    entries.push_back({279, 4, 1, static_cast<uint32_t>(pixels.size())});
    for (uint32_t i = 0; i < privateTags; ++i)
        entries.push_back({static_cast<uint16_t>(60000 + i), 7, privateBytes, privateAt});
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
    if (privateTags) b.bytes.append(privateBytes, 'p');
    return b.bytes;
}

// A 16 x 16 RGBA TIFF as libtiff writes it with `compression` (a COMPRESSION_* value); empty
// when this libtiff has no such codec.
inline std::string tiffCompressed(uint16_t compression) {
    struct Memory {
        std::string bytes;
        toff_t at = 0;
    } memory;
    auto read = [](thandle_t, void*, tmsize_t) -> tmsize_t { return 0; };
    auto write = [](thandle_t handle, void* data, tmsize_t count) -> tmsize_t {
        auto* m = static_cast<Memory*>(handle);
        const size_t end = static_cast<size_t>(m->at) + static_cast<size_t>(count);
        if (m->bytes.size() < end) m->bytes.resize(end);
        m->bytes.replace(static_cast<size_t>(m->at), static_cast<size_t>(count),
                         static_cast<const char*>(data), static_cast<size_t>(count));
        m->at = end;
        return count;
    };
    auto seek = [](thandle_t handle, toff_t offset, int whence) -> toff_t {
        auto* m = static_cast<Memory*>(handle);
        m->at = (whence == SEEK_CUR ? m->at : whence == SEEK_END ? m->bytes.size() : 0) + offset;
        return m->at;
    };
    auto close = [](thandle_t) { return 0; };
    auto size = [](thandle_t handle) -> toff_t {
        return static_cast<Memory*>(handle)->bytes.size();
    };
    auto map = [](thandle_t, void**, toff_t*) { return 0; };
    auto unmap = [](thandle_t, void*, toff_t) {};
    if (!TIFFIsCODECConfigured(compression)) return "";
    TIFF* tiff = TIFFClientOpen("bomb", "w", &memory, read, write, seek, close, size, map, unmap);
    if (!tiff) return "";
    const uint16_t alpha = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 16);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 16);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &alpha);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    std::string row(16 * 4, '\x7f');
    bool written = true;
    for (uint32_t y = 0; y < 16; ++y)
        written = written && TIFFWriteScanline(tiff, &row[0], y, 0) == 1;
    TIFFClose(tiff);
    return written ? memory.bytes : "";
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
