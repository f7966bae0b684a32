#pragma once

#include <cstdint>

#include "config/GameKey.h"

// Build-time values that identify this app to outside services. Never log the game key.
namespace GameConfig {

// Analytics property id: "UA-" digits "-" digits.
inline constexpr char kAnalyticsTrackingId[] = "UA-71830452-3";
// Production backend: scheme, host and port, no path.
inline constexpr char kBackendBaseUrl[] = "https://grp.glamzy-games.example:443";
// The game key (kGameKey) is in backend/GameKey.h.

namespace detail {
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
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

// What one backend answer, or the cached copy of one, may hold. The neighbour-swap sorts log
// every comparison, so a long list costs quadratic time and log on every launch: entries past a
// cap are skipped (one log line per kind), and a cache file larger than an answer may be counts
// as missing.
inline constexpr int kMostPromotedGames = 64;
inline constexpr int kMostAdPlacements = 64;
inline constexpr int kMostNetworksPerPlacement = 32;
inline constexpr unsigned long kMostAnswerBytes = 1024 * 1024;
// An answer or the cache is logged on every launch: only its head, with its length noted.
inline constexpr unsigned long kMostLoggedAnswerBytes = 4 * 1024;
// A game's name is shown on a button-sized label and names its icon file: longer is cut, at
// parse, to this many characters.
inline constexpr unsigned long kMostGameNameCharacters = 40;
// Store links are a package name or a short search: anything longer is refused.
inline constexpr unsigned long kMostStoreLinkBytes = 512;

// Ad networks: each network's identity of this app, passed to the host's SDKs.
namespace AdNetworks {
// 24 and 40 hexadecimal digits.
inline constexpr char chartboostAppId[] = "5a1f3c9e0b7d2e4f6a8c1b3d";
inline constexpr char chartboostAppSignature[] = "3e9a1c7f5b2d8e4a6c0f9b1d3a5e7c2f4b6d8a0e";
// 15 hexadecimal characters.
inline constexpr char adMobPublisherId[] = "a14f2c9e7b3d5a1";
// 15 and 16 alphanumeric characters.
inline constexpr char adColonyAppId[] = "app7c2e9f41b6d3";
inline constexpr char vungleAppId[] = "glamzyVgl7c2e9f4";
// 32 hexadecimal digits; the slots are 9-digit numbers (the host takes them as 64-bit values).
inline constexpr char inMobiAppId[] = "4f2a9c1e7b3d5f8a0c6e2b9d1f4a7c3e";
inline constexpr std::int64_t inMobiInterstitialSlot = 412375690;
inline constexpr std::int64_t inMobiBannerSlotLarge = 412375691;
inline constexpr std::int64_t inMobiBannerSlotMedium = 412375692;
inline constexpr std::int64_t inMobiBannerSlotSmall = 412375693;
// A 9-digit number, and a 9-digit text.
inline constexpr std::int32_t heyzapAppNumber = 318274659;
inline constexpr char leadboltBannerSection[] = "527194836";

namespace check {
template <unsigned N> constexpr bool isHexOfLength(const char (&text)[N], unsigned length) {
    if (N - 1 != length) return false;
    for (unsigned i = 0; i < length; ++i)
        if (!detail::isHexDigit(text[i])) return false;
    return true;
}
constexpr bool isNineDigits(std::int64_t number) {
    return number >= 100000000 && number <= 999999999;
}
} // namespace check
static_assert(check::isHexOfLength(chartboostAppId, 24), "Chartboost app id: 24 hex digits");
static_assert(check::isHexOfLength(chartboostAppSignature, 40),
              "Chartboost signature: 40 hex digits");
static_assert(check::isHexOfLength(adMobPublisherId, 15), "AdMob id: 15 hex characters");
static_assert(check::isHexOfLength(inMobiAppId, 32), "InMobi app id: 32 hex digits");
static_assert(check::isNineDigits(inMobiInterstitialSlot) &&
                  check::isNineDigits(inMobiBannerSlotLarge) &&
                  check::isNineDigits(inMobiBannerSlotMedium) &&
                  check::isNineDigits(inMobiBannerSlotSmall) &&
                  check::isNineDigits(heyzapAppNumber),
              "InMobi slots and the Heyzap number have 9 digits");
} // namespace AdNetworks

// The privacy notice: the page its link opens, the same page as printed in its text, and the
// support address it prints.
inline constexpr char kPrivacyPolicyUrl[] = "https://www.glamzy-games.example/privacy-policy";
inline constexpr char kPrivacyPolicyPrintedUrl[] = "www.glamzy-games.example/privacy-policy";
inline constexpr char kSupportEmail[] = "support@glamzy-games.example";
namespace detail {
// The link opens https and the text prints that same page (without the scheme).
template <unsigned N, unsigned M>
constexpr bool isHttpsOf(const char (&url)[N], const char (&printed)[M]) {
    constexpr char scheme[] = "https://";
    if (N != M + 8) return false;
    for (unsigned i = 0; i < 8; ++i)
        if (url[i] != scheme[i]) return false;
    for (unsigned i = 0; i < M; ++i)
        if (url[i + 8] != printed[i]) return false;
    return true;
}
template <unsigned N> constexpr bool isEmail(const char (&text)[N]) {
    unsigned at = 0, ats = 0;
    for (unsigned i = 0; i < N - 1; ++i)
        if (text[i] == '@') at = i, ++ats;
    return ats == 1 && at > 0 && at < N - 2;
}
} // namespace detail
static_assert(detail::isHttpsOf(kPrivacyPolicyUrl, kPrivacyPolicyPrintedUrl),
              "the privacy link and the printed address name the same https page");
static_assert(detail::isEmail(kSupportEmail), "support address: one @ between two parts");

// The studio's other games, promoted when the backend's list is not usable, in promotion order.
// The icons are in the application package.
struct PromotedGame {
    const char* title;
    const char* packageName;
    const char* icon;
};
inline constexpr PromotedGame kPromotedGames[] = {
    {"Bubble Bakery", "org.example.fizzwick.bubblebakery", "CrossPromoX/promo_game_1.png"},
    {"Puddle Jumpers", "org.example.fizzwick.puddlejumpers", "CrossPromoX/promo_game_2.png"},
    {"Moonlight Pony Parlor", "org.example.fizzwick.ponyparlor", "CrossPromoX/promo_game_3.png"},
    {"Tiny Tailor Shop", "org.example.fizzwick.tinytailor", "CrossPromoX/promo_game_4.png"},
    {"Cupcake Comet", "org.example.fizzwick.cupcakecomet", "CrossPromoX/promo_game_5.png"},
    {"Seashell Salon", "org.example.fizzwick.seashellsalon", "CrossPromoX/promo_game_6.png"},
    {"Dino Dentist Day", "org.example.fizzwick.dinodentist", "CrossPromoX/promo_game_7.png"},
    {"Rainbow Garden Party", "org.example.fizzwick.gardenparty", "CrossPromoX/promo_game_8.png"},
    {"Snowflake Ice Rink", "org.example.fizzwick.icerink", "CrossPromoX/promo_game_9.png"},
    {"Pocket Pet Hotel", "org.example.fizzwick.pethotel", "CrossPromoX/promo_game_10.png"},
};
static_assert(sizeof kPromotedGames / sizeof kPromotedGames[0] == 10,
              "the built-in promotion list has ten games");
// The built-in icons' size in pixels, square: the slot every promoted game's icon is drawn in,
// whatever the size of the file the backend sent.
inline constexpr int kPromoIconPixels = 80;

// The end game scene's share message: where the game is downloaded, the maker's page, and the
// identifier the host's share sheet is opened with. The links end lines of the message, so they
// must hold no blank or line break.
inline constexpr char kShareDownloadLink[] =
    "https://play.google.com/store/apps/details?id=com.fizzwick.glamzy";
inline constexpr char kShareSocialPageLink[] = "https://www.glamzy-games.example/fizzwick";
inline constexpr char kShareIdentifier[] = "glamzy_share";
namespace detail {
template <unsigned N> constexpr bool isOneWordLink(const char (&text)[N]) {
    constexpr char scheme[] = "https://";
    for (unsigned i = 0; i < 8; ++i)
        if (i >= N - 1 || text[i] != scheme[i]) return false;
    for (unsigned i = 8; i < N - 1; ++i)
        if (text[i] <= ' ') return false;
    return N - 1 > 8;
}
} // namespace detail
static_assert(detail::isOneWordLink(kShareDownloadLink) &&
                  detail::isOneWordLink(kShareSocialPageLink),
              "share links: https, no blanks or line breaks");
static_assert(sizeof(kShareIdentifier) > 1, "the share identifier is not empty");

// The only web hosts a link from the backend's answer may open (StoreLink): the store's web pages
// and the publisher's site.
inline constexpr const char* kOpenableWebHosts[] = {"play.google.com", "www.glamzy-games.example"};

// Stores ask that a child cannot leave a children's game for a store page, a web page or a share
// sheet on their own. On: the parental gate comes before every way out (ParentalGuard). Off, as
// released: the ways out open at once. The desktop host's --parental-gate turns it on for a run.
inline constexpr bool kParentalGateOnWaysOut = false;

} // namespace GameConfig
