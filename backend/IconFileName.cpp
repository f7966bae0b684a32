/*
 * Makes a file name from a game name by cutting it first, then replacing unsafe bytes one for one,
 * so the result stays within the limit.
 */
#include "backend/IconFileName.h"

namespace IconFileName {
namespace {

constexpr size_t kMaxBytes = 100;

bool isContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

std::string forGame(const std::string& gameName) {
    std::string name = gameName;
    if (name.size() > kMaxBytes) {
        size_t end = kMaxBytes;
        // If a two-byte character occupies bytes 99 and 100, end steps back from 100 to 99 and the
        // whole character is dropped.
        while (end > 0 && isContinuationByte(static_cast<unsigned char>(name[end])))
            --end;
        name.resize(end);
    }
    for (char& c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) c = '_';
    }
    // A leading dot would hide the file, and "." or ".." would leave the folder.
    if (!name.empty() && name[0] == '.') name[0] = '_';
    return name.empty() ? "game" : name;
}

std::string pathForGame(const std::string& writablePath, const std::string& gameName) {
    return writablePath + kFolder + forGame(gameName) + ".png";
}

} // namespace IconFileName
