#pragma once

#include "bridges/AdNetworkJni.h"

// Host bridge of one ad network; stateless.
class AdMobX {
public:
    static void AM_presentInterstial() { AM_presentInterstialJNI(); }
    static void AM_initBanner(const char* publisherId, int number) {
        AM_initBannerJNI(publisherId, number);
    }
    static void AM_hideBanner() { AM_hideBannerJNI(); }
};
