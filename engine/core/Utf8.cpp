/*
 * Cuts strings by looking only at the top two bits of each byte, so nothing is decoded or
 * validated.
 */
#include "core/Utf8.h"

namespace engine {
namespace utf8 {
namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string headBytes(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t end = maxBytes;
    while (end > 0 && isContinuationByte(text[end]))
        --end;
    return text.substr(0, end);
}

std::string headCharacters(const std::string& text, size_t maxCharacters) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isContinuationByte(text[i])) continue;
        // For "aéb" and a limit of 2, b at index 3 ends the cut.
        if (characters++ == maxCharacters) return text.substr(0, i);
    }
    return text;
}

} // namespace utf8
} // namespace engine
