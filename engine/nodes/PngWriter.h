#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// Encodes the surface as PNG and replaces `path` atomically (see writeFileAtomically), so a
// reader never finds half an image. False, with a log line, when encoding or writing fails.
bool writePngFile(SDL_Surface* surface, const std::string& path);

} // namespace engine
