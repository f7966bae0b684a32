/*
 * Maps network ids to their names and the backend's keys to ids, from one constant table. Ids are
 * looked up by position and keys by a scan, and compile-time checks keep the positions in step
 * with the ids. Unknown input gives the "no network" answer, so callers get a usable result
 * without testing for failure.
 */
#include "ads/AdNetworkTable.h"

#include <cstring>
#include <iterator>

namespace {

constexpr const char* kNoName = "No Ad Network found";

// Indexed by id + 1. The backend keys are in id order, which is what the key lookup relies on.
constexpr AdNetworkInfo kNetworks[] = {
    {kAdNetworkHouseAds, nullptr, "House Ads", "BrivoHouseAd"},
    {kAdNetworkNone, nullptr, kNoName, kNoName},
    {kAdNetworkIAds, "iADS", "iAds", "iAds"},
    {kAdNetworkLeadbolt, "LEADBOLT", "Leadbolt", "Leadbolt"},
    {kAdNetworkPlayHaven, "PLAYHAVEN", kNoName, "PlayHaven"},
    {kAdNetworkInMobi, "INMOBI", "InMobi", "InMobi"},
    {kAdNetworkHeyzap, "HEYZAP", "Heyzap", "Heyzap"},
    {kAdNetworkChartboost, "CHARTBOOST", "Chartboost", "Chartboost"},
    {kAdNetworkAdColony, "ADCOLONY", "AdColony", "AdColony"},
    {kAdNetworkAdMob, "ADMOB", "AdMob", "AdMob"},
    {kAdNetworkVungle, "VUNGLE", "Vungle", "Vungle"},
    {kAdNetworkMobiGirl, "MOBIGIRL", "MobiGirl", "MobiGirl"},
    {kAdNetworkAirpush, "AIRPUSH", "Airpush", "Airpush"},
    {kAdNetworkAppLovin, nullptr, "AppLovin", "AppLovin"},
    {kAdNetworkFlurry, nullptr, kNoName, "Flurry"},
    {kAdNetworkStartApp, nullptr, "StartApp", "StartApp"},
    {kAdNetworkAppNext, nullptr, "AppNext", "AppNext"},
    {kAdNetworkMobileCore, nullptr, "MobileCore", "MobileCore"},
};
static_assert(std::size(kNetworks) == kAdNetworkLast + 2, "one entry per network id");

// The size check alone would miss two swapped entries, which would make adNetworkInfo return the
// wrong network.
constexpr bool idsMatchPositions() {
    for (size_t i = 0; i < std::size(kNetworks); ++i) {
        if (kNetworks[i].id != static_cast<int>(i) - 1) return false;
    }
    return true;
}
static_assert(idsMatchPositions(), "entries are in id order");

} // namespace

const AdNetworkInfo& adNetworkInfo(int id) {
    // Position 1 holds id 0, the "no network" entry.
    if (id < kAdNetworkHouseAds || id > kAdNetworkLast) return kNetworks[1];
    return kNetworks[id + 1];
}

int adNetworkIdForKey(const char* key) {
    if (!key) return kAdNetworkNone;
    for (const AdNetworkInfo& network : kNetworks) {
        // Entries without a key are skipped because strcmp must not get null. The match is
        // case-sensitive: "HEYZAP" gives 5, "Heyzap" gives 0.
        if (network.backendKey && std::strcmp(network.backendKey, key) == 0) return network.id;
    }
    return kAdNetworkNone;
}
