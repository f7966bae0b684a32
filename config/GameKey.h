#pragma once

// This game at the backend; the stand-in backend expects the same key. Never log it.
namespace GameConfig {

// A GUID, 8-4-4-4-12 hexadecimal digits.
inline constexpr char kGameKey[] = "5c1e9a47-2f3b-4d86-b0e4-7a9c31d5f268";

namespace detail {
constexpr bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

template <unsigned N> constexpr bool isGuid(const char (&text)[N]) {
    if (N != 37) return false;
    for (unsigned i = 0; i < 36; ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !isHexDigit(text[i])) return false;
    }
    return true;
}

} // namespace detail

static_assert(detail::isGuid(kGameKey), "game key must be a 36-character GUID");

} // namespace GameConfig
