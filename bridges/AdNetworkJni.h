#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The native side of every call into the host's ad handler class. Each forwards to one static
// method; with no host class or method they do nothing (isApplicationInstalledJNI answers false).
extern "C" {
void ac_initializeJNI(const char* appId, const char* zone);
void AM_presentInterstialJNI();
void AM_initBannerJNI(const char* publisherId, int number);
void AM_hideBannerJNI();
void startAirpushSmartAdsJNI();
void AN_initInterstialJNI();
void AN_presentInterstialJNI();
void initializeAdsJNI();
void fetchAdsForSpaceJNI(const char* space);
void displayAdsForSpaceJNI(const char* space);
void HZ_InitInterstitialJNI(const char* tag, int32_t number);
void HZ_ShowInterstitialJNI(const char* tag);
void HZ_InitIncentiveAdJNI();
void HZ_ShowIncentiveAdJNI();
void IM_initInterstitialJNI(const char* appId, int64_t slot);
void IM_initBanenrJNI(const char* appId, int64_t slot);
void startAdsJNI(const char* section);
void hideBannerAdsJNI();
void MC_presentInterstialJNI();
void PH_InitalizeJNI(const char* placement);
void SA_initInterstialJNI();
void SA_presentInterstialJNI();
void initializeJNI(const char* appId);
void playVideoAdJNI();
void playIncentivizedVungleAdJNI();
bool isApplicationInstalledJNI(const char* packageName);
}

// The installed check for several packages in one host call (areApplicationsInstalled), or one
// isApplicationInstalled call each when the host has no such method: one answer per package.
std::vector<bool> areApplicationsInstalledJNI(const std::vector<std::string>& packageNames);
