#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// The surface as PNG file bytes in `out`; false (with a log line) when encoding fails.
bool encodePng(SDL_Surface* surface, std::string& out);

} // namespace engine
