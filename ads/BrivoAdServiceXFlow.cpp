// Interstitials per placement and banners, each with fallback to the next network.
#include "ads/AdDispatch.h"
#include "ads/AdNetworkTable.h"
#include "ads/BrivoAdServiceX.h"
#include "bridges/GoogleAnalyticsX.h"
#include "core/Log.h"

#include <algorithm>

namespace {

bool (*gSuperCrossPromoSource)() = nullptr;

std::string label(const char* prefix, int networkId) {
    return std::string(prefix) + BrivoAdServiceX::getNetworkName(networkId);
}

} // namespace

void BrivoAdServiceX::setSuperCrossPromoSource(bool (*source)()) {
    gSuperCrossPromoSource = source;
}

// In super cross-promotion mode every interstitial request goes to the end-of-game placement.
std::string BrivoAdServiceX::effectivePlacement(const std::string& placement) {
    if (gSuperCrossPromoSource && gSuperCrossPromoSource()) return "game_end";
    return placement;
}

const char* BrivoAdServiceX::interstitialCategory(const std::string& placement) {
    return placement == "game_end" ? "CrossPromotion" : "Monetization";
}

bool BrivoAdServiceX::lookUpPlacement(const std::string& placement, Lookup& out) {
    auto list = interstitialPriorities.find(placement);
    if (list == interstitialPriorities.end()) return false;
    activePriorities = &list->second;
    auto index = placementIndexes.find(placement);
    activeIndex = index == placementIndexes.end() ? 0 : index->second;
    out.placement = placement;
    out.list = &list->second;
    out.networkId = activeIndex < list->second.size() ? list->second[activeIndex] : kNoNetworkLeft;
    return true;
}

void BrivoAdServiceX::recordAsked(const Lookup& current) {
    if (current.networkId <= 0) return; // house ads and "none" are never reported by the host
    std::vector<std::string>& asked = askedPlacements[current.networkId];
    asked.erase(std::remove(asked.begin(), asked.end(), current.placement), asked.end());
    asked.push_back(current.placement);
}

// A report that names a placement the network was asked for is taken as it is (Chartboost and
// the rewarded calls tell the host theirs). One that names another was filled in by the host,
// whose call carried none: it is about the placement the layer asked that network for last.
std::string BrivoAdServiceX::failedPlacement(int networkId, const std::string& reported) const {
    auto asked = askedPlacements.find(networkId);
    if (asked == askedPlacements.end() || asked->second.empty() ||
        std::find(asked->second.begin(), asked->second.end(), reported) != asked->second.end()) {
        return reported;
    }
    return asked->second.back();
}

int BrivoAdServiceX::currentBannerNetwork() const {
    return bannerIndex < bannerPriorities.size() ? bannerPriorities[bannerIndex] : kNoNetworkLeft;
}

void BrivoAdServiceX::NAS_InitInterstitial(const std::string& placement) {
    if (!showAds) return;
    Lookup current;
    if (!lookUpPlacement(effectivePlacement(placement), current)) return;
    GoogleAnalyticsX::GA_sendEvent(interstitialCategory(current.placement), "Ad_Requested",
                                   label("Interstitial_Requested_", current.networkId));
    recordAsked(current);
    dispatchAdStep(*this, AdStep::InterstitialInit, current.networkId, current.placement);
}

void BrivoAdServiceX::NAS_ShowInterstitial(const std::string& placement) {
    if (!showAds) return;
    Lookup current;
    if (!lookUpPlacement(effectivePlacement(placement), current)) return;
    if (!isNetworkAvailable(current.networkId, *current.list)) return;
    GoogleAnalyticsX::GA_sendEvent(interstitialCategory(current.placement), "Ad_Served",
                                   label("Interstitial_Served_", current.networkId));
    recordAsked(current);
    dispatchAdStep(*this, AdStep::InterstitialShow, current.networkId, current.placement);
}

void BrivoAdServiceX::NAS_InterstitialFailedToLoad(int networkId, const std::string& reported) {
    if (!showAds) return;
    engine::log("Brivo Ad Services | Ad Type: Interstistial | Method: Failed to Load | Network: %s "
                "| Placement: %s",
                getNetworkName(networkId), reported.c_str());
    const std::string placement = failedPlacement(networkId, reported);
    if (placement != reported) {
        engine::log(
            "Brivo Ad Services | Ad Type: Interstistial | Method: Failed to Load | Network: "
            "%s was asked for %s, not %s",
            getNetworkName(networkId), placement.c_str(), reported.c_str());
    }
    Lookup current;
    if (!lookUpPlacement(placement, current)) return;
    // Only the network in charge may move the placement on: stale and duplicate reports are
    // dropped.
    if (!isNetworkAvailable(current.networkId, *current.list) || current.networkId != networkId) {
        return;
    }
    if (activeIndex < current.list->size()) {
        GoogleAnalyticsX::GA_sendEvent(interstitialCategory(placement), "Ad_Failed",
                                       label("Interstitial_Failed_", current.networkId));
        placementIndexes[placement] = activeIndex + 1;
    }
    NAS_InitInterstitial(placement);
}

void BrivoAdServiceX::NAS_InitBanner() {
    const int network = currentBannerNetwork();
    if (!showAds || !isNetworkAvailable(network, bannerPriorities)) return;
    GoogleAnalyticsX::GA_sendEvent("Monetization", "Ad_Requested",
                                   label("Banner_Requested_", network));
    dispatchAdStep(*this, AdStep::BannerInit, network, "");
}

void BrivoAdServiceX::NAS_ShowBanner() {
    const int network = currentBannerNetwork();
    if (!showAds || !isNetworkAvailable(network, bannerPriorities)) return;
    dispatchAdStep(*this, AdStep::BannerShow, network, "");
}

void BrivoAdServiceX::NAS_HideBanner() {
    const int network = currentBannerNetwork();
    if (!isNetworkAvailable(network, bannerPriorities)) return;
    dispatchAdStep(*this, AdStep::BannerHide, network, "");
}

void BrivoAdServiceX::NAS_BannerFailedToLoad(int networkId) {
    const int network = currentBannerNetwork();
    if (!showAds || !isNetworkAvailable(network, bannerPriorities)) return;
    // Only the network in charge moves the banner on: a late report from one that is no longer
    // in charge would request a second banner.
    if (networkId != network) return;
    ++bannerIndex;
    // Requested as the first banner was: several networks' show step only logs.
    NAS_InitBanner();
}

void BrivoAdServiceX::NAS_BannerLoaded(int networkId) {
    if (!showAds || !isNetworkAvailable(currentBannerNetwork(), bannerPriorities)) return;
    // A better network that loads after a fallback takes the banner back.
    const int position = indexOfNetworkInList(networkId, bannerPriorities);
    if (position < 0 || static_cast<uint32_t>(position) >= bannerIndex) return;
    NAS_HideBanner();
    bannerIndex = static_cast<uint32_t>(position);
    NAS_ShowBanner();
}
