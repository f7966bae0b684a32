#pragma once

// A TIFF's first directory, screened before libtiff reads it. libtiff keeps the value of every
// tag it finds, private ones included, and counts its allocations one by one; so it is shown a
// rewritten first directory instead: the entries a picture needs (size, samples, strips or tiles,
// compression, palette, ...), each tag once, and no next directory. A directory of more than a
// few dozen entries, values of more than a few dozen KiB in all, or a compression other than the
// baseline ones (none, LZW, PackBits, Deflate, JPEG) is refused.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
namespace bounded {

struct TiffDirectory {
    enum class Verdict { Accepted, Broken, Refused };
    Verdict verdict = Verdict::Broken;
    std::string refusal;   // Refused: why, for a log line
    std::string header;    // the file's 8 header bytes, pointing at the rewritten directory
    std::string entries;   // the rewritten directory: count, entries, next offset 0
    uint32_t placedAt = 0; // its offset: just past the file's own bytes
};

// `data` starts with a classic TIFF header ("II*\0" or "MM\0*").
TiffDirectory screenTiffDirectory(const unsigned char* data, size_t size);

// True for the compressions an icon may use.
bool isBaselineTiffCompression(uint32_t compression);

} // namespace bounded
} // namespace engine
