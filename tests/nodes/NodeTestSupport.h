/*
 * Makes the files and encoded data that node tests feed to loaders. A temporary directory supplies
 * paths, small writers fill them with images or text, and the readers and encoders turn a file
 * back into bytes and then into gzip and base64 text. Chained as readBytes, gzip and base64, they
 * yield an image that can be embedded in a text file.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace nodetest {

// A fresh directory under the system temp directory, removed at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nodes_XXXXXX").string();
        // mkdtemp replaces the X characters in the string's own buffer, so pattern holds the real
        // name afterwards. On failure the path is left empty.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ignored;
        // The error code version reports a failed removal through its argument instead of throwing
        // out of a destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A w × h PNG of one colour.
inline bool writePng(const std::string& path, int w, int h, SDL_Color colour = {255, 0, 0, 255}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

inline std::vector<uint8_t> readBytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeText(const std::string& path, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed before the function returns.
    // Existing content is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<uint8_t> gzip(const std::vector<uint8_t>& data) {
    z_stream stream{};
    // 15 is the largest window size, and adding 16 makes zlib write a gzip header and trailer
    // instead of its own format.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so the single deflate call with Z_FINISH can write
    // all the output.
    std::vector<uint8_t> out(deflateBound(&stream, uLong(data.size())) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline std::string base64(const std::vector<uint8_t>& data) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Comparing i + 2 with the size avoids subtracting from an unsigned size, which would wrap
    // around for short input.
    for (; i + 2 < data.size(); i += 3) {
        // Three bytes become four 6-bit digits: 77, 97, 110 ("Man") split into 19, 22, 5, 46,
        // which is "TWFu".
        const uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        for (int k = 18; k >= 0; k -= 6)
            out += digits[(v >> k) & 63];
    }
    // Leftover bytes are padded with zero bits and the output is filled up to four characters: "M"
    // gives "TQ==" and "Ma" gives "TWE=".
    if (i + 1 == data.size()) {
        const uint32_t v = data[i] << 16;
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == data.size()) {
        const uint32_t v = (data[i] << 16) | (data[i + 1] << 8);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

} // namespace nodetest
