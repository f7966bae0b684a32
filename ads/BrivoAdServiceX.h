#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ads/AdPlacementDictionary.h"

// The ad mediation layer: per placement an ordered list of network ids, tried in turn as networks
// report that they have no ad. Main thread only; the host's callbacks are posted there.
class BrivoAdServiceX {
public:
    static BrivoAdServiceX* sharedBrivoAdServiceX();
    // For tests: drops the instance; the next sharedBrivoAdServiceX() builds a fresh one.
    static void purgeSharedBrivoAdServiceX();

    // Configuration.
    void NAS_Initialize();                                             // the built-in default
    void NAS_Initialize(const AdPlacementDictionary& dictionary);      // from the backend's answer
    void configureDictionary(const AdPlacementDictionary* dictionary); // null: the default
    static const char* getNetworkName(int networkId);
    static int IntegerValueforString(const char* backendKey);
    static bool isNetworkAvailable(int networkId, const std::vector<int>& list);
    static int indexOfNetworkInList(int networkId, const std::vector<int>& list);
    // Stable ascending sort by priority, in place.
    static NetworkAdList& bubble_sort(NetworkAdList& entries);
    bool NAS_isApplicationInstalled(const char* packageName);
    // The same for several packages in one host call: one answer per package, in order.
    std::vector<bool> NAS_areApplicationsInstalled(const std::vector<std::string>& packageNames);

    // Interstitials and banners.
    void NAS_InitInterstitial(const std::string& placement);
    void NAS_ShowInterstitial(const std::string& placement);
    void NAS_InterstitialFailedToLoad(int networkId, const std::string& placement);
    void NAS_InitBanner();
    void NAS_ShowBanner();
    void NAS_HideBanner();
    void NAS_BannerFailedToLoad(int networkId);
    void NAS_BannerLoaded(int networkId);
    bool NAS_checkNetworkAvailability();

    // Services the host calls back into.
    void NAS_RewardUser();
    void NAS_showNativeMessageBox(const char* title, const char* message);
    void NAS_signInStatus(int status);
    // Hears the games service's answers to the sign-in (connected or failed): the cross-promotion
    // flow above this layer, set by the game's wiring at start-up (GameWiring.h).
    using SignInListener = void (*)();
    static void setSignInListener(SignInListener listener);
    void NAS_checkApplicationInstalled(int installed);

    // One operation per network step; each forwards to its host bridge (or does nothing).
    void NAS_HA_ShowHouseAdInterstitial();
    void NAS_HA_ShowHouseAdBanner();
    void NAS_iAd_Init() {}
    void NAS_LB_InitBanner();
    void NAS_LB_HideBanner();
    void NAS_PH_InitInterstitial();
    void NAS_PH_ShowInterstitial() {}
    void NAS_IM_InitInterstitial();
    void NAS_IM_ShowInterstitial() {}
    void NAS_IM_InitBanner();
    void NAS_HZ_InitInterstitial();
    void NAS_HZ_ShowInterstitial();
    void NAS_HZ_InitIncentiveAd();
    void NAS_HZ_ShowIncentiveAd();
    void NAS_CB_Init();
    void NAS_CB_InitInterstitial(const std::string& placement);
    void NAS_CB_ShowInterstitial(const std::string& placement);
    void NAS_CB_InitMoreApps();
    void NAS_CB_ShowMoreApps();
    void NAS_AC_Init();
    void NAS_AC_PlayVideoAd() {}
    void NAS_AM_InitInterstitial() {}
    void NAS_AM_ShowInterstitial();
    void NAS_AM_InitBanner();
    void NAS_AM_HideBanner();
    void NAS_VG_Init();
    void NAS_VG_PlayVideoAd();
    void NAS_VG_PlayIncentiveVideoAd();
    void NAS_MG_StartInterstitial() {}
    void NAS_MG_StartBannerAds() {}
    void NAS_AP_StartInterstitial();
    void NAS_AL_showInterstitial() {}
    void NAS_FR_InitInterstitial();
    void NAS_FR_ShowInterstitial();
    void NAS_SA_InitInterstitial();
    void NAS_SA_ShowInterstitial();
    void NAS_AN_InitInterstitial();
    void NAS_AN_ShowInterstitial();
    void NAS_MC_ShowInterstitial();

    // The InMobi banner slot for a frame height in pixels; 0 when the screen is too small.
    static int64_t inMobiBannerSlotForHeight(int frameHeightPixels);
    // The Chartboost location of a placement.
    static const char* chartboostLocation(const std::string& placement);

    // The layer's state as a JSON object text, for the game-state dump.
    std::string dumpState() const;

    // Where the super cross-promotion switch is read (the backend client, set by the game's
    // wiring at start-up); null reads as off.
    static void setSuperCrossPromoSource(bool (*source)());

    bool showAds = false;
    std::vector<int> bannerPriorities;
    const std::vector<int>* activePriorities = nullptr; // borrowed from interstitialPriorities
    std::map<std::string, std::vector<int>> interstitialPriorities;
    std::map<std::string, uint32_t> placementIndexes;
    uint32_t bannerIndex = 0;
    uint32_t activeIndex = 0;
    // Per network, the placements the layer asked it to serve since the last configuration, the
    // latest last. Most host calls carry no placement, so the host cannot tell which one failed.
    std::map<int, std::vector<std::string>> askedPlacements;

private:
    struct Lookup {
        std::string placement; // after the super cross-promotion redirection
        const std::vector<int>* list = nullptr;
        int networkId = kNoNetworkLeft;
    };
    static constexpr int kNoNetworkLeft = -1;

    // Finds the placement's list and current network, updating the scratch members.
    bool lookUpPlacement(const std::string& placement, Lookup& out);
    int currentBannerNetwork() const;
    void recordAsked(const Lookup& current);
    // The placement a failure report of `networkId` is about.
    std::string failedPlacement(int networkId, const std::string& reported) const;
    static std::string effectivePlacement(const std::string& placement);
    static const char* interstitialCategory(const std::string& placement);
};
