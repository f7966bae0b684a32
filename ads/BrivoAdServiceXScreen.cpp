// Network steps that depend on the screen: the house ads and the InMobi banner size.
#include "ads/BrivoAdServiceX.h"
#include "ads/BrivoHouseAdsX.h"
#include "bridges/InMobiX.h"
#include "config/GameConfig.h"
#include "core/Director.h"

void BrivoAdServiceX::NAS_HA_ShowHouseAdInterstitial() {
    BrivoHouseAdsX::sharedBrivoHouseAdsX()->NHA_showHouseInterstitialAd();
}
void BrivoAdServiceX::NAS_HA_ShowHouseAdBanner() {
    BrivoHouseAdsX::sharedBrivoHouseAdsX()->NHA_showHouseBannerAd();
}

int64_t BrivoAdServiceX::inMobiBannerSlotForHeight(int frameHeightPixels) {
    using namespace GameConfig::AdNetworks;
    if (frameHeightPixels >= 720) return inMobiBannerSlotLarge;
    if (frameHeightPixels >= 468) return inMobiBannerSlotMedium;
    if (frameHeightPixels >= 320) return inMobiBannerSlotSmall;
    return 0; // too small for any InMobi banner
}

void BrivoAdServiceX::NAS_IM_InitBanner() {
    const int height = static_cast<int>(engine::Director::getInstance()->getFrameSize().height);
    if (const int64_t slot = inMobiBannerSlotForHeight(height)) {
        InMobiX::IM_initBanenr(GameConfig::AdNetworks::inMobiAppId, slot);
    }
}
