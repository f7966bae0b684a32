#pragma once

// Build-time values that identify this app to outside services. Never log the game key.
namespace GameConfig {

// Analytics property id: "UA-" digits "-" digits.
inline constexpr char kAnalyticsTrackingId[] = "UA-71830452-3";
// Production backend: scheme, host and port, no path.
inline constexpr char kBackendBaseUrl[] = "https://grp.glamzy-games.example:443";
// This game at the backend: a GUID, 8-4-4-4-12 hexadecimal digits.
inline constexpr char kGameKey[] = "5c1e9a47-2f3b-4d86-b0e4-7a9c31d5f268";

namespace detail {
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

template <unsigned N> constexpr bool isGuid(const char (&text)[N]) {
    if (N != 37) return false;
    for (unsigned i = 0; i < 36; ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !isHex(text[i])) return false;
    }
    return true;
}

template <unsigned N> constexpr bool isTrackingId(const char (&text)[N]) {
    if (N < 7 || text[0] != 'U' || text[1] != 'A' || text[2] != '-') return false;
    unsigned i = 3, dashes = 0, digitsAfterDash = 0;
    if (!isDigit(text[i])) return false;
    for (; i < N - 1; ++i) {
        if (text[i] == '-') {
            if (++dashes > 1 || !isDigit(text[i - 1])) return false;
            digitsAfterDash = 0;
        } else if (isDigit(text[i])) {
            ++digitsAfterDash;
        } else {
            return false;
        }
    }
    return dashes == 1 && digitsAfterDash > 0;
}

template <unsigned N> constexpr bool isHttpsBase(const char (&text)[N]) {
    constexpr char scheme[] = "https://";
    for (unsigned i = 0; i < 8; ++i)
        if (i >= N - 1 || text[i] != scheme[i]) return false;
    for (unsigned i = 8; i < N - 1; ++i)
        if (text[i] == '/' || text[i] == '?' || text[i] == '#') return false;
    return N - 1 > 8;
}
} // namespace detail

static_assert(detail::isTrackingId(kAnalyticsTrackingId), "tracking id must be UA-digits-digits");
static_assert(detail::isHttpsBase(kBackendBaseUrl), "backend base URL: https, host, port, no path");
static_assert(detail::isGuid(kGameKey), "game key must be a 36-character GUID");

} // namespace GameConfig
