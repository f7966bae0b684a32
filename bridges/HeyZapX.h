/*
 * Forwards interstitial and incentive ad requests to the C functions that call the host, passing
 * the tag pointer and the number on unchanged.
 */
#pragma once

#include "bridges/AdNetworkJni.h"

// Host bridge of one ad network; stateless.
class HeyZapX {
public:
    static void HZ_InitInterstitial(const char* tag, int32_t number) {
        HZ_InitInterstitialJNI(tag, number);
    }
    static void HZ_ShowInterstitial(const char* tag) { HZ_ShowInterstitialJNI(tag); }
    static void HZ_InitIncentiveAd() { HZ_InitIncentiveAdJNI(); }
    static void HZ_ShowIncentiveAd() { HZ_ShowIncentiveAdJNI(); }
};
