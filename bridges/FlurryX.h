#pragma once

#include "bridges/AdNetworkJni.h"

// Host bridge of one ad network; stateless.
class FlurryX {
public:
    static void initializeAds() { initializeAdsJNI(); }
    static void fetchAdsForSpace(const char* space) { fetchAdsForSpaceJNI(space); }
    static void displayAdsForSpace(const char* space) { displayAdsForSpaceJNI(space); }
};
