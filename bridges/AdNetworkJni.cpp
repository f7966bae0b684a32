/*
 * Lets plain C functions reach static Java methods. Each picks an entry of kAdsHandlerMethods by
 * enum value and hands its arguments on; hostcall then checks them against that entry's signature
 * before anything reaches Java. Nothing is stored between calls, and the void functions give their
 * callers no sign of whether the host method ran. The two installed checks are the ones that bring
 * an answer back.
 */
#include "bridges/AdNetworkJni.h"

#include "bridges/AdsHandlerMethods.h"
#include "bridges/HostMethodCall.h"

namespace {

using namespace adshandler;

// Uses the enum value directly as the table index. The entry must return void, so the two
// installed checks cannot go through here. Text arguments are borrowed pointers, which is enough
// because the call finishes before this returns.
void call(AdsHandlerMethod method, std::initializer_list<hostcall::Arg> args = {}) {
    hostcall::callVoid(kAdsHandlerMethods[method], args);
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
// The order in the braces must follow the Java parameters, here String then int; swapped, the
// argument kinds would not fit and the call would be skipped.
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
// False stands both for "not installed" and for a call that could not be made; a caller cannot
// tell them apart.
bool isApplicationInstalledJNI(const char* packageName) {
    return hostcall::callBool(kAdsHandlerMethods[kIsApplicationInstalled], {packageName});
}
}

std::vector<bool> areApplicationsInstalledJNI(const std::vector<std::string>& packageNames) {
    if (packageNames.empty()) return {};
    // This tests whether there is an answer, not what it says: a list of all false is returned as
    // it is and starts no second round of calls.
    if (std::optional<std::vector<bool>> answers = hostcall::callBoolsForTexts(
            kAdsHandlerMethods[kAreApplicationsInstalled], packageNames))
        return *answers;
    // Asks in input order, so answer i belongs to name i. Three names cost three host calls here
    // instead of one.
    std::vector<bool> answers;
    for (const std::string& package : packageNames)
        answers.push_back(isApplicationInstalledJNI(package.c_str()));
    return answers;
}
