/*
 * Turns an ad configuration, either the backend's dictionary or the built-in default, into ordered
 * lists of network ids plus the positions from which the request code starts. Backend entries are
 * grouped by placement and type, then reduced to ids, with the launch and end groups sorted by
 * priority first. configureDictionary finishes this setup before it requests anything, because the
 * requests read those lists and positions. The results live in the shared instance, which is built
 * on first use.
 */
#include "ads/BrivoAdServiceX.h"

#include <algorithm>

#include "ads/AdNetworkTable.h"
#include "ads/PrioritySort.h"
#include "bridges/AdNetworkJni.h"
#include "core/Log.h"
#include "core/Singletons.h"

using engine::log;

namespace {

// The placements' groups of the backend's answer that the layer uses.
struct EntryGroups {
    NetworkAdList launchInterstitials, launchBanners, midInterstitials, endInterstitials;
};

// The groups take further references to the same entries, so sorting a group later leaves the
// dictionary's own order alone.
void collectGroups(const AdPlacementDictionary& dictionary, EntryGroups& groups) {
    struct Tag {
        const char* name;
        const char* logFormat;
        NetworkAdList* interstitials;
        NetworkAdList* banners;
    };
    // Video entries are read but never used; the mid and end banners likewise.
    NetworkAdList unused;
    const Tag tags[] = {
        {"at_launch", "At_Launch %s", &groups.launchInterstitials, &groups.launchBanners},
        {"at_end", "AT_End %s", &groups.endInterstitials, &unused},
        {"at_mid", "At_Mid %s", &groups.midInterstitials, &unused},
    };
    for (const Tag& tag : tags) {
        auto found = dictionary.find(tag.name);
        // A placement missing from the answer leaves its group empty; it still gets an id list
        // later, just one without networks.
        if (found == dictionary.end()) continue;
        for (const auto& entry : found->second) {
            // Null entries stop here, which lets networkIds dereference what it is given without a
            // check.
            if (!entry) continue;
            log(tag.logFormat, entry->getAdName().c_str());
            const std::string& type = entry->getAdType();
            // The type must match exactly, including case; an entry of another type is logged but
            // lands in no group.
            if (type == "Interstitial") {
                tag.interstitials->push_back(entry);
            } else if (type == "Banner") {
                tag.banners->push_back(entry);
            } else if (type == "Video") {
                unused.push_back(entry);
            }
        }
    }
}

// Network ids of the entries in their order, each name logged with the given format (if any).
std::vector<int> networkIds(const NetworkAdList& entries, const char* itemFormat) {
    std::vector<int> ids;
    for (const auto& entry : entries) {
        if (itemFormat) log(itemFormat, entry->getAdName().c_str());
        // A name the network table does not know becomes 0 and keeps its place, so ids and entries
        // stay aligned by position.
        ids.push_back(BrivoAdServiceX::IntegerValueforString(entry->getAdName().c_str()));
    }
    return ids;
}

// bubble_sort is public and can be given lists that never passed collectGroups, so a null entry
// sorts as priority 0.
int priorityOf(const engine::RefPtr<NetworkAdObj>& entry) {
    return entry ? entry->getAdPriority() : 0;
}

const char* nameOf(const engine::RefPtr<NetworkAdObj>& entry) {
    return entry ? entry->getAdName().c_str() : "";
}

BrivoAdServiceX* sharedInstance = nullptr;

} // namespace

BrivoAdServiceX* BrivoAdServiceX::sharedBrivoAdServiceX() {
    // Lives for the whole run, never freed (host callbacks may arrive during exit).
    if (!sharedInstance) {
        sharedInstance = new BrivoAdServiceX();
        engine::registerSingleton("BrivoAdServiceX", purgeSharedBrivoAdServiceX);
    }
    return sharedInstance;
}

void BrivoAdServiceX::purgeSharedBrivoAdServiceX() {
    delete sharedInstance;
    // Without this reset the next sharedBrivoAdServiceX() would hand out the deleted object.
    sharedInstance = nullptr;
}

void BrivoAdServiceX::NAS_Initialize() {
    // activePriorities may point at a list inside interstitialPriorities, so it is dropped before
    // clear() destroys those lists.
    activePriorities = nullptr;
    interstitialPriorities.clear();
    placementIndexes.clear();
    askedPlacements.clear();
    showAds = true;
    // Tried from left to right: position 0 is AdMob, a failure report from AdMob moves on to
    // Heyzap at 1, and one from Heyzap to Chartboost at 2.
    interstitialPriorities["game_start"] = {kAdNetworkAdMob, kAdNetworkHeyzap,
                                            kAdNetworkChartboost};
    interstitialPriorities["game_end"] = {kAdNetworkChartboost};
    interstitialPriorities["game_incentive"] = {kAdNetworkHeyzap};
    // game_mid gets a position but no list here, so lookUpPlacement does not find it and requests
    // for it do nothing.
    for (const char* placement : {"game_start", "game_mid", "game_end", "game_incentive"}) {
        placementIndexes[placement] = 0;
    }
    bannerPriorities = {kAdNetworkAdMob};
    bannerIndex = 0;
}

void BrivoAdServiceX::NAS_Initialize(const AdPlacementDictionary& dictionary) {
    EntryGroups groups;
    collectGroups(dictionary, groups);

    activePriorities = nullptr;
    interstitialPriorities.clear();
    placementIndexes.clear();
    // With the old requests forgotten, a late failure report is taken at the placement it names
    // until that network is asked again.
    askedPlacements.clear();

    log("priority List Array Interstitals Start");
    // Entries with priorities 3, 1, 2 come out as 1, 2, 3, so the lowest number is asked first.
    interstitialPriorities["game_start"] = networkIds(bubble_sort(groups.launchInterstitials),
                                                      "priority List Array Interstitals Start %s");
    placementIndexes["game_start"] = 0;

    // The mid placement keeps the order of the answer.
    interstitialPriorities["game_mid"] = networkIds(groups.midInterstitials, nullptr);
    placementIndexes["game_mid"] = 0;

    log("priority List Array Interstitals End");
    interstitialPriorities["game_end"] =
        networkIds(bubble_sort(groups.endInterstitials), "priority List Array Interstitals End %s");
    placementIndexes["game_end"] = 0;

    log("priority List Array Banner");
    bannerPriorities = networkIds(bubble_sort(groups.launchBanners), "%s");
    bannerIndex = 0;
}

void BrivoAdServiceX::configureDictionary(const AdPlacementDictionary* dictionary) {
    if (dictionary) {
        NAS_Initialize(*dictionary);
    } else {
        NAS_Initialize();
    }
    // These calls read the lists and positions set above, so they must come last. game_mid is not
    // requested ahead here.
    NAS_InitBanner();
    NAS_InitInterstitial("game_start");
    NAS_InitInterstitial("game_end");
}

const char* BrivoAdServiceX::getNetworkName(int networkId) {
    return adNetworkInfo(networkId).displayName;
}

int BrivoAdServiceX::IntegerValueforString(const char* backendKey) {
    return adNetworkIdForKey(backendKey);
}

bool BrivoAdServiceX::isNetworkAvailable(int networkId, const std::vector<int>& list) {
    return indexOfNetworkInList(networkId, list) >= 0;
}

// Gives the first position if an id occurs twice, and -1 if it is absent. In the default
// game_start list Heyzap gives 1.
int BrivoAdServiceX::indexOfNetworkInList(int networkId, const std::vector<int>& list) {
    auto found = std::find(list.begin(), list.end(), networkId);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

NetworkAdList& BrivoAdServiceX::bubble_sort(NetworkAdList& entries) {
    neighbourSwapSort(entries, priorityOf);
    for (const auto& entry : entries)
        log("priority List %s", nameOf(entry));
    return entries;
}

bool BrivoAdServiceX::NAS_isApplicationInstalled(const char* packageName) {
    return isApplicationInstalledJNI(packageName);
}

std::vector<bool>
BrivoAdServiceX::NAS_areApplicationsInstalled(const std::vector<std::string>& packageNames) {
    return areApplicationsInstalledJNI(packageNames);
}
