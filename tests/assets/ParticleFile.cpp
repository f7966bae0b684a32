/*
 * Reads a property list into a map of key to text and unpacks the image held in it. The map from
 * plistValues goes to embeddedImage, which passes one value through decodeBase64 and then gunzip.
 * An unparsable list, a missing key or a broken stream gives an empty result.
 */
#include "ParticleFile.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <cstdint>

namespace assets_test {

std::vector<unsigned char> decodeBase64(const std::string& text) {
    std::vector<unsigned char> out;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else
            continue;
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        // Each character adds 6 bits, and a byte leaves once 8 are waiting: "TW" is 19 then 22,
        // which makes 1238, and 1238 >> 4 is 77, 'M'.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>(buffer >> bits));
        }
    }
    return out;
}

std::vector<unsigned char> gunzip(const std::vector<unsigned char>& packed) {
    std::vector<unsigned char> out;
    z_stream stream{};
    // Adding 16 to the 15 window bits makes zlib accept only a gzip wrapper.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return out;
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    unsigned char chunk[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    }
    inflateEnd(&stream);
    // Input cut short ends the loop with an error code, so the partial output is dropped.
    if (result != Z_STREAM_END) out.clear();
    return out;
}

std::map<std::string, std::string> plistValues(const std::string& file) {
    std::map<std::string, std::string> values;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) return values;
    const pugi::xml_node dict = doc.child("plist").child("dict");
    // A repeated key keeps its last value.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
        values[key.text().get()] = key.next_sibling().text().get();
    return values;
}

std::vector<unsigned char> embeddedImage(const std::map<std::string, std::string>& values) {
    const auto data = values.find("textureImageData");
    return data == values.end() ? std::vector<unsigned char>{} : gunzip(decodeBase64(data->second));
}

} // namespace assets_test
