// The network steps of the ad layer: each forwards to its host bridge with the app's settings.
#include "ads/BrivoAdServiceX.h"
#include "ads/ChartboostX.h"
#include "bridges/AdColonyX.h"
#include "bridges/AdMobX.h"
#include "bridges/Airpush.h"
#include "bridges/AppNextX.h"
#include "bridges/FlurryX.h"
#include "bridges/HeyZapX.h"
#include "bridges/InMobiX.h"
#include "bridges/LeadboltX.h"
#include "bridges/MobileCoreX.h"
#include "bridges/PlayHavenX.h"
#include "bridges/StartAppX.h"
#include "bridges/VungleX.h"
#include "config/GameConfig.h"

namespace {
// Loading and showing share this tag whatever the placement, so both steps must keep using the
// same one.
constexpr const char* kHeyzapTag = "main_menu";
// The space fetched must be the space displayed, hence one constant for both steps.
constexpr const char* kFlurrySpace = "VIDEO_AD_SPACE";
} // namespace

void BrivoAdServiceX::NAS_LB_InitBanner() {
    LeadboltX::sharedLeadboltX()->startAds(GameConfig::AdNetworks::leadboltBannerSection);
}
void BrivoAdServiceX::NAS_LB_HideBanner() {
    LeadboltX::sharedLeadboltX()->hideBannerAds();
}

// The matching show step is empty in the class, so this call is the only one that reaches the
// PlayHaven bridge.
void BrivoAdServiceX::NAS_PH_InitInterstitial() {
    PlayHavenX::PH_Initalize("main_menu");
}

// As with PlayHaven, the show step is empty; the app id and the slot are both handed over here.
void BrivoAdServiceX::NAS_IM_InitInterstitial() {
    InMobiX::IM_initInterstitial(GameConfig::AdNetworks::inMobiAppId,
                                 GameConfig::AdNetworks::inMobiInterstitialSlot);
}

void BrivoAdServiceX::NAS_HZ_InitInterstitial() {
    HeyZapX::HZ_InitInterstitial(kHeyzapTag, GameConfig::AdNetworks::heyzapAppNumber);
}
void BrivoAdServiceX::NAS_HZ_ShowInterstitial() {
    HeyZapX::HZ_ShowInterstitial(kHeyzapTag);
}
// Unlike the plain interstitial, the incentive calls pass no tag.
void BrivoAdServiceX::NAS_HZ_InitIncentiveAd() {
    HeyZapX::HZ_InitIncentiveAd();
}
void BrivoAdServiceX::NAS_HZ_ShowIncentiveAd() {
    HeyZapX::HZ_ShowIncentiveAd();
}

// Only game_start has a location of its own; game_mid, game_end and any unknown name share
// cb_end_loop. Caching and showing both map through here, so a placement shows from the location
// it was cached under.
const char* BrivoAdServiceX::chartboostLocation(const std::string& placement) {
    return placement == "game_start" ? "cb_rev_loop" : "cb_end_loop";
}

// startSession takes no arguments, so the app id and signature have to be set before it.
void BrivoAdServiceX::NAS_CB_Init() {
    ChartboostX::setAppId(GameConfig::AdNetworks::chartboostAppId);
    ChartboostX::setAppSignature(GameConfig::AdNetworks::chartboostAppSignature);
    ChartboostX::startSession();
}
void BrivoAdServiceX::NAS_CB_InitInterstitial(const std::string& placement) {
    ChartboostX::cacheInterstitial(chartboostLocation(placement));
}
void BrivoAdServiceX::NAS_CB_ShowInterstitial(const std::string& placement) {
    ChartboostX::showInterstitial(chartboostLocation(placement));
}
// The more-apps page takes no location, so it is the same one for every placement.
void BrivoAdServiceX::NAS_CB_InitMoreApps() {
    ChartboostX::cacheMoreApps();
}
void BrivoAdServiceX::NAS_CB_ShowMoreApps() {
    ChartboostX::showMoreApps();
}

// Playing is an empty step in the class, so initialising is all this layer asks of AdColony.
void BrivoAdServiceX::NAS_AC_Init() {
    AdColonyX::initialize(GameConfig::AdNetworks::adColonyAppId, "end_loop");
}

// The init step for AdMob interstitials is empty, so the bridge first hears of one when it is to
// be shown.
void BrivoAdServiceX::NAS_AM_ShowInterstitial() {
    AdMobX::AM_presentInterstial();
}
void BrivoAdServiceX::NAS_AM_InitBanner() {
    AdMobX::AM_initBanner(GameConfig::AdNetworks::adMobPublisherId, 0);
}
void BrivoAdServiceX::NAS_AM_HideBanner() {
    AdMobX::AM_hideBanner();
}

// The two play calls below carry no app id; this is the only step that passes it to Vungle.
void BrivoAdServiceX::NAS_VG_Init() {
    VungleX::initialize(GameConfig::AdNetworks::vungleAppId);
}
void BrivoAdServiceX::NAS_VG_PlayVideoAd() {
    VungleX::playVideoAd();
}
void BrivoAdServiceX::NAS_VG_PlayIncentiveVideoAd() {
    VungleX::playIncentivizedVungleAd();
}

// Initialises the ads before fetching for the space, so a later show has the same space to
// display.
void BrivoAdServiceX::NAS_FR_InitInterstitial() {
    FlurryX::initializeAds();
    FlurryX::fetchAdsForSpace(kFlurrySpace);
}
void BrivoAdServiceX::NAS_FR_ShowInterstitial() {
    FlurryX::displayAdsForSpace(kFlurrySpace);
}

void BrivoAdServiceX::NAS_AP_StartInterstitial() {
    Airpush::startAirpushSmartAds();
}
// The AppNext, StartApp and MobileCore calls carry no placement. A failure report from such a
// network is matched to its placement through askedPlacements.
void BrivoAdServiceX::NAS_AN_InitInterstitial() {
    AppNextX::AN_initInterstial();
}
void BrivoAdServiceX::NAS_AN_ShowInterstitial() {
    AppNextX::AN_presentInterstial();
}
void BrivoAdServiceX::NAS_SA_InitInterstitial() {
    StartAppX::SA_initInterstial();
}
void BrivoAdServiceX::NAS_SA_ShowInterstitial() {
    StartAppX::SA_presentInterstial();
}
// MobileCore has no init step in the class; showing is its single operation.
void BrivoAdServiceX::NAS_MC_ShowInterstitial() {
    MobileCoreX::MC_presentInterstial();
}
