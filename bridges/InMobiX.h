#pragma once

#include "bridges/AdNetworkJni.h"

// Host bridge of one ad network; stateless.
class InMobiX {
public:
    static void IM_initInterstitial(const char* appId, int64_t slot) {
        IM_initInterstitialJNI(appId, slot);
    }
    static void IM_initBanenr(const char* appId, int64_t slot) { IM_initBanenrJNI(appId, slot); }
};
