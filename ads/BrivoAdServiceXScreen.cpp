// Network steps that depend on the screen: the house ads and the InMobi banner size.
#include "ads/AdConfig.h"
#include "ads/BrivoAdServiceX.h"
#include "bridges/InMobiX.h"
#include "core/Log.h"

// TEMPORARY until the director and the menu nodes are in: these steps only log.
void BrivoAdServiceX::NAS_HA_ShowHouseAdInterstitial() {
    engine::log("House ads: interstitial not available yet");
}
void BrivoAdServiceX::NAS_HA_ShowHouseAdBanner() {
    engine::log("House ads: banner not available yet");
}
void BrivoAdServiceX::NAS_IM_InitBanner() {
    engine::log("InMobi banner: frame size not available yet");
}
