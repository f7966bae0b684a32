#pragma once

// Network ids used throughout the ad layer.
enum AdNetworkId : int {
    kAdNetworkHouseAds = -1,
    kAdNetworkNone = 0,
    kAdNetworkIAds,
    kAdNetworkLeadbolt,
    kAdNetworkPlayHaven,
    kAdNetworkInMobi,
    kAdNetworkHeyzap,
    kAdNetworkChartboost,
    kAdNetworkAdColony,
    kAdNetworkAdMob,
    kAdNetworkVungle,
    kAdNetworkMobiGirl,
    kAdNetworkAirpush,
    kAdNetworkAppLovin,
    kAdNetworkFlurry,
    kAdNetworkStartApp,
    kAdNetworkAppNext,
    kAdNetworkMobileCore,
    kAdNetworkLast = kAdNetworkMobileCore,
};

struct AdNetworkInfo {
    int id;
    const char* backendKey;  // null: the backend cannot name it
    const char* displayName; // analytics labels, banner log lines
    const char* logWord;     // interstitial log lines
};

// The entry of a known id, or the "no network" entry for any other value.
const AdNetworkInfo& adNetworkInfo(int id);
// The id whose backend key equals the text exactly, or 0.
int adNetworkIdForKey(const char* key);
