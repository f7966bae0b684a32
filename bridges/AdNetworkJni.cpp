#include "bridges/AdNetworkJni.h"

#include <iterator>

#include "bridges/HostMethodCall.h"

namespace {

enum AdsHandlerMethod {
    kAdColonyInitialize,
    kAdMobPresentInterstitial,
    kAdMobInitializeBanner,
    kAdMobHideBanner,
    kAirpushStartSmartAds,
    kAppNextInitInterstitial,
    kAppNextShowInterstitial,
    kFlurryInitializeAds,
    kFlurryFetchAdsForSpace,
    kFlurryDisplayAdsForSpace,
    kHeyzapInitInterstitial,
    kHeyzapShowInterstitial,
    kHeyzapInitIncentive,
    kHeyzapShowIncentive,
    kInMobiInitInterstitial,
    kInMobiInitBanner,
    kLeadboltStart,
    kLeadboltHideBanner,
    kMobileCoreShowInterstitial,
    kPlayHavenInitialize,
    kStartAppInitInterstitial,
    kStartAppShowInterstitial,
    kVungleInitialize,
    kVunglePlay,
    kVunglePlayIncentivized,
    kIsApplicationInstalled,
    kAdsHandlerMethodCount
};

constexpr const char* kAdsHandler = "com/brivoapps/AdNetworks/AdsHandler";
constexpr const char* kVoid = "()V";
constexpr const char* kText = "(Ljava/lang/String;)V";

// In the order of the enum.
constexpr hostcall::Method kMethods[] = {
    {kAdsHandler, "adcolonyInitialize", kText},
    {kAdsHandler, "adMobPresentInterstaial", kVoid},
    {kAdsHandler, "adMobInitializeBanner", kText},
    {kAdsHandler, "adMobHideBanner", kVoid},
    {kAdsHandler, "startAirPushSmartAds", kVoid},
    {kAdsHandler, "initAppNextInterstitial", kVoid},
    {kAdsHandler, "showAppNextInterstitial", kVoid},
    {kAdsHandler, "flurryAdsInitializeAds", kVoid},
    {kAdsHandler, "flurryAdsFetchAdsForSpace", kText},
    {kAdsHandler, "flurryAdsDisplayAdsForSpace", kText},
    {kAdsHandler, "initHZInterstitial", "(Ljava/lang/String;I)V"},
    {kAdsHandler, "showHZInterstitial", kText},
    {kAdsHandler, "initHZIncentivizedAd", kVoid},
    {kAdsHandler, "showHZIncentivizedAd", kVoid},
    {kAdsHandler, "IM_InitInterstitial", "(Ljava/lang/String;J)V"},
    {kAdsHandler, "IM_InitBanner", "(Ljava/lang/String;J)V"},
    {kAdsHandler, "startLeadBoltServices", kText},
    {kAdsHandler, "hideLeadBoltBannerAd", kVoid},
    {kAdsHandler, "showMobileCoreInterstitial", kVoid},
    {kAdsHandler, "initializePHInterstial", kText},
    {kAdsHandler, "initStartAppInterstitial", kVoid},
    {kAdsHandler, "showStartAppInterstitial", kVoid},
    {kAdsHandler, "initializeVungle", kText},
    {kAdsHandler, "playVungleAd", kVoid},
    {kAdsHandler, "playIncentivizedVungleAd", kVoid},
    {kAdsHandler, "isApplicationInstalled", "(Ljava/lang/String;)Z"},
};
static_assert(std::size(kMethods) == kAdsHandlerMethodCount, "one host method per enum value");

void call(AdsHandlerMethod method, std::initializer_list<hostcall::Arg> args = {}) {
    hostcall::callVoid(kMethods[method], args);
}

} // namespace

extern "C" {
// The zone is for the SDK's own use on the host side; the host method takes the app id only.
void ac_initializeJNI(const char* appId, const char*) {
    call(kAdColonyInitialize, {appId});
}
void AM_presentInterstialJNI() {
    call(kAdMobPresentInterstitial);
}
// The number has no counterpart in the host method.
void AM_initBannerJNI(const char* publisherId, int) {
    call(kAdMobInitializeBanner, {publisherId});
}
void AM_hideBannerJNI() {
    call(kAdMobHideBanner);
}
void startAirpushSmartAdsJNI() {
    call(kAirpushStartSmartAds);
}
void AN_initInterstialJNI() {
    call(kAppNextInitInterstitial);
}
void AN_presentInterstialJNI() {
    call(kAppNextShowInterstitial);
}
void initializeAdsJNI() {
    call(kFlurryInitializeAds);
}
void fetchAdsForSpaceJNI(const char* space) {
    call(kFlurryFetchAdsForSpace, {space});
}
void displayAdsForSpaceJNI(const char* space) {
    call(kFlurryDisplayAdsForSpace, {space});
}
void HZ_InitInterstitialJNI(const char* tag, int32_t number) {
    call(kHeyzapInitInterstitial, {tag, number});
}
void HZ_ShowInterstitialJNI(const char* tag) {
    call(kHeyzapShowInterstitial, {tag});
}
void HZ_InitIncentiveAdJNI() {
    call(kHeyzapInitIncentive);
}
void HZ_ShowIncentiveAdJNI() {
    call(kHeyzapShowIncentive);
}
void IM_initInterstitialJNI(const char* appId, int64_t slot) {
    call(kInMobiInitInterstitial, {appId, slot});
}
void IM_initBanenrJNI(const char* appId, int64_t slot) {
    call(kInMobiInitBanner, {appId, slot});
}
void startAdsJNI(const char* section) {
    call(kLeadboltStart, {section});
}
void hideBannerAdsJNI() {
    call(kLeadboltHideBanner);
}
void MC_presentInterstialJNI() {
    call(kMobileCoreShowInterstitial);
}
void PH_InitalizeJNI(const char* placement) {
    call(kPlayHavenInitialize, {placement});
}
void SA_initInterstialJNI() {
    call(kStartAppInitInterstitial);
}
void SA_presentInterstialJNI() {
    call(kStartAppShowInterstitial);
}
void initializeJNI(const char* appId) {
    call(kVungleInitialize, {appId});
}
void playVideoAdJNI() {
    call(kVunglePlay);
}
void playIncentivizedVungleAdJNI() {
    call(kVunglePlayIncentivized);
}
bool isApplicationInstalledJNI(const char* packageName) {
    return hostcall::callBool(kMethods[kIsApplicationInstalled], {packageName});
}
}
