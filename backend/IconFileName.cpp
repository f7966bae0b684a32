#include "backend/IconFileName.h"

#include "core/Utf8.h"

namespace IconFileName {
namespace {

constexpr size_t kMaxBytes = 100;

} // namespace

std::string forGame(const std::string& gameName) {
    std::string name = engine::utf8::headBytes(gameName, kMaxBytes);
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
