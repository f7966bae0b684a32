/*
 * Turns base64 text into bytes and unpacks gzip or zlib streams into a growing vector. The two
 * functions share no state, so either can be used alone or the output of the first fed to the
 * second. Both leave an empty vector on failure, but only inflateData also returns a flag; an
 * empty result from base64Decode can mean blank input as well as malformed text.
 */
#include "assets/Compression.h"

#include <zlib.h>

namespace engine {

std::vector<uint8_t> base64Decode(const std::string& text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    bool padding = false;
    for (unsigned char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int value;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '+')
            value = 62;
        else if (c == '/')
            value = 63;
        else
            return {};
        if (padding) return {}; // data after the padding
        // Four characters carry 24 bits: "TWFu" gives 19, 22, 5 and 46, packed as 0x4D616E, the
        // bytes of "Man".
        bits = (bits << 6) | uint32_t(value);
        if (++count == 4) {
            out.push_back(uint8_t(bits >> 16));
            out.push_back(uint8_t(bits >> 8));
            out.push_back(uint8_t(bits));
            bits = 0;
            count = 0;
        }
    }
    if (count == 1) return {};
    // Two leftover characters hold 12 bits, the low 4 being filler: "TQ" is 19 and 16, so 1232 >>
    // 4 = 77, "M".
    if (count == 2) out.push_back(uint8_t(bits >> 4));
    if (count == 3) {
        out.push_back(uint8_t(bits >> 10));
        out.push_back(uint8_t(bits >> 2));
    }
    return out;
}

bool inflateData(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
    out.clear();
    if (!data || size == 0) return false;
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false; // 32: gzip or zlib header
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(size);
    int status = Z_OK;
    uint8_t chunk[16384];
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // A full chunk may leave more output pending inside zlib, so running out of input counts
        // as truncation only when the chunk had room left.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_BUF_ERROR; // input ended before the stream did
            break;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) out.clear();
    return status == Z_STREAM_END;
}

} // namespace engine
