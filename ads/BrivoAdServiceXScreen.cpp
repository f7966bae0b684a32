// Network steps that depend on the screen: the house ads and the InMobi banner size.
#include "GameConfig.h"
#include "ads/BrivoAdServiceX.h"
#include "bridges/InMobiX.h"
#include "core/Director.h"
#include "core/Log.h"

// TEMPORARY until the menu nodes are in: the house ad steps only log.
void BrivoAdServiceX::NAS_HA_ShowHouseAdInterstitial() {
    engine::log("House ads: interstitial not available yet");
}
void BrivoAdServiceX::NAS_HA_ShowHouseAdBanner() { engine::log("House ads: banner not available yet"); }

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
