#pragma once

#include <string>

namespace engine {

// The font families the code names, each to a TTF file of the pack: the same on every platform,
// fontconfig or none. Empty for a family the table lacks.
std::string packFontForFamily(const std::string& family);

// The family a missing font falls back to.
inline constexpr char kFallbackFontFamily[] = "sans-serif";

} // namespace engine
