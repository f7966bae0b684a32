#pragma once

#include "bridges/AdNetworkJni.h"

// Host bridge of the Leadbolt network; its shared instance carries no state.
class LeadboltX {
public:
    static LeadboltX* sharedLeadboltX() {
        static LeadboltX instance;
        return &instance;
    }
    static void startAds(const char* section) { startAdsJNI(section); }
    static void hideBannerAds() { hideBannerAdsJNI(); }
};
