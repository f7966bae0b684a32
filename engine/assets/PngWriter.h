#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// The surface as PNG file bytes in `out`; false, with a log line, when encoding fails.
bool encodePng(SDL_Surface* surface, std::vector<unsigned char>& out);

// Encodes the surface as PNG and replaces `path` atomically (FileUtils::writeDataToFile), so a
// reader never finds half an image. False, with a log line, when encoding or writing fails.
bool writePngFile(SDL_Surface* surface, const std::string& path);
// Replaces `path` atomically with PNG bytes already encoded; false, with a log line, on failure.
bool writePngBytes(const std::vector<unsigned char>& png, const std::string& path);

} // namespace engine
