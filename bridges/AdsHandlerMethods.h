/*
 * Describes Java methods as data: an enum value is the position of a row, and the row gives the
 * class, name and signature used for the lookup. The signature also controls how arguments are
 * converted and which return type a caller may ask for, so it must match the Java declaration
 * exactly. The rows hold pointers to string literals, valid for the whole run.
 */
#pragma once

#include <iterator>

#include "bridges/HostMethodCall.h"

// The static methods of the host's ad handler class that the ad network bridges call
// (AdNetworkJni.cpp), by class path, name and JNI signature.
namespace adshandler {

// Unscoped and without explicit values, so each name converts straight to an index counted from 0.
// For example, kAdMobInitializeBanner is 2 and selects the third row, adMobInitializeBanner. A new
// value needs its row at the same position in the table.
enum AdsHandlerMethod {
    kAdColonyInitialize,
    kAdMobPresentInterstitial,
    kAdMobInitializeBanner,
    kAdMobHideBanner,
    kAirpushStartSmartAds,
    kAppNextInitInterstitial,
    kAppNextShowInterstitial,
    kFlurryInitializeAds,
    kFlurryFetchAdsForSpace,
    kFlurryDisplayAdsForSpace,
    kHeyzapInitInterstitial,
    kHeyzapShowInterstitial,
    kHeyzapInitIncentive,
    kHeyzapShowIncentive,
    kInMobiInitInterstitial,
    kInMobiInitBanner,
    kLeadboltStart,
    kLeadboltHideBanner,
    kMobileCoreShowInterstitial,
    kPlayHavenInitialize,
    kStartAppInitInterstitial,
    kStartAppShowInterstitial,
    kVungleInitialize,
    kVunglePlay,
    kVunglePlayIncentivized,
    // This value and the next name methods that return something, so they need hostcall::callBool
    // and hostcall::callBoolsForTexts; callVoid would refuse them.
    kIsApplicationInstalled,
    kAreApplicationsInstalled,
    // Must stay last: its value is then the number of methods before it, 27 now.
    kAdsHandlerMethodCount
};

// Written with slashes, the form JNI uses for class names.
inline constexpr const char* kAdsHandler = "com/brivoapps/AdNetworks/AdsHandler";
inline constexpr const char* kVoid = "()V";
inline constexpr const char* kText = "(Ljava/lang/String;)V";

// In the order of the enum.
inline constexpr hostcall::Method kAdsHandlerMethods[] = {
    {kAdsHandler, "adcolonyInitialize", kText},
    {kAdsHandler, "adMobPresentInterstaial", kVoid},
    {kAdsHandler, "adMobInitializeBanner", kText},
    {kAdsHandler, "adMobHideBanner", kVoid},
    {kAdsHandler, "startAirPushSmartAds", kVoid},
    {kAdsHandler, "initAppNextInterstitial", kVoid},
    {kAdsHandler, "showAppNextInterstitial", kVoid},
    {kAdsHandler, "flurryAdsInitializeAds", kVoid},
    {kAdsHandler, "flurryAdsFetchAdsForSpace", kText},
    {kAdsHandler, "flurryAdsDisplayAdsForSpace", kText},
    {kAdsHandler, "initHZInterstitial", "(Ljava/lang/String;I)V"},
    {kAdsHandler, "showHZInterstitial", kText},
    {kAdsHandler, "initHZIncentivizedAd", kVoid},
    {kAdsHandler, "showHZIncentivizedAd", kVoid},
    {kAdsHandler, "IM_InitInterstitial", "(Ljava/lang/String;J)V"},
    {kAdsHandler, "IM_InitBanner", "(Ljava/lang/String;J)V"},
    {kAdsHandler, "startLeadBoltServices", kText},
    {kAdsHandler, "hideLeadBoltBannerAd", kVoid},
    {kAdsHandler, "showMobileCoreInterstitial", kVoid},
    {kAdsHandler, "initializePHInterstial", kText},
    {kAdsHandler, "initStartAppInterstitial", kVoid},
    {kAdsHandler, "showStartAppInterstitial", kVoid},
    {kAdsHandler, "initializeVungle", kText},
    {kAdsHandler, "playVungleAd", kVoid},
    {kAdsHandler, "playIncentivizedVungleAd", kVoid},
    {kAdsHandler, "isApplicationInstalled", "(Ljava/lang/String;)Z"},
    {kAdsHandler, "areApplicationsInstalled", "([Ljava/lang/String;)[Z"},
};
// Compares the counts only. Order is kept by hand: two exchanged rows with the same signature
// still compile, and each value then calls the other's method.
static_assert(std::size(kAdsHandlerMethods) == kAdsHandlerMethodCount,
              "one host method per enum value");

} // namespace adshandler
