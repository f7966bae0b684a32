/*
 * Turns a network id and an ad step into a log line, a call on the service, both or neither, by
 * looking up a constant table. BrivoAdServiceX picks the network and placement and calls
 * dispatchAdStep, which checks the id, finds the cell, logs and then calls back into the service's
 * method for that network. Fallback to another network is not decided here: the service does that
 * when failure reports come in. A new network needs its id, its entry in the network table and its
 * row here, all in the same order.
 */
#include "ads/AdDispatch.h"

#include <iterator>

#include "ads/AdNetworkTable.h"
#include "ads/BrivoAdServiceX.h"
#include "core/Log.h"

namespace {

using Operation = void (*)(BrivoAdServiceX&, const std::string& placement);

// A cell of the table: whether the step writes its log line, and what it calls.
struct Cell {
    bool logs;
    Operation operation;
};
constexpr Cell kNothing{false, nullptr};
// Log-only show cells, such as those of iAds, InMobi and MobiGirl, are why NAS_BannerFailedToLoad
// moves on with the init step and not the show step.
constexpr Cell kLogOnly{true, nullptr};
// Sets logs too, so an operation entered through here gets its log line. The lambdas capture
// nothing, which lets them convert to plain function pointers inside a constexpr table.
constexpr Cell run(Operation operation) {
    return {true, operation};
}

// Must equal the number of AdStep values, because a step's value is the column index; the row
// check below the table does not cover this. A row written with too few cells still compiles, and
// its missing cells act as kNothing.
constexpr int kStepCount = 5;
using Row = Cell[kStepCount];

// Sees the placement after the super cross-promotion redirection: with that mode on,
// "game_incentive" arrives as "game_end" and the ordinary ad is chosen.
bool isIncentive(const std::string& placement) {
    return placement == "game_incentive";
}

// Rows by network id + 1; columns in AdStep order.
// clang-format off
constexpr Row kTable[] = {
    /* house ads */ {kLogOnly,
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_HA_ShowHouseAdInterstitial(); }),
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_HA_ShowHouseAdBanner(); }),
                     kLogOnly, kLogOnly},
    /* none */      {kNothing, kNothing, kNothing, kNothing, kNothing},
    /* iAds */      {kNothing, kNothing,
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_iAd_Init(); }),
                     kLogOnly, kLogOnly},
    /* Leadbolt */  {kNothing, kNothing,
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_LB_InitBanner(); }),
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_LB_InitBanner(); }),
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_LB_HideBanner(); })},
    /* PlayHaven */ {run([](BrivoAdServiceX& s, const std::string&) { s.NAS_PH_InitInterstitial(); }),
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_PH_ShowInterstitial(); }),
                     kNothing, kNothing, kNothing},
    /* InMobi */    {run([](BrivoAdServiceX& s, const std::string&) { s.NAS_IM_InitInterstitial(); }),
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_IM_ShowInterstitial(); }),
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_IM_InitBanner(); }),
                     kLogOnly, kLogOnly},
    /* Heyzap */    {run([](BrivoAdServiceX& s, const std::string& p) {
                         // Init and show use the same test, so a placement that requests an
                         // incentive ad also shows an incentive ad.
                         if (isIncentive(p)) s.NAS_HZ_InitIncentiveAd(); else s.NAS_HZ_InitInterstitial(); }),
                     run([](BrivoAdServiceX& s, const std::string& p) {
                         if (isIncentive(p)) s.NAS_HZ_ShowIncentiveAd(); else s.NAS_HZ_ShowInterstitial(); }),
                     kNothing, kNothing, kNothing},
    /* Chartboost */{run([](BrivoAdServiceX& s, const std::string& p) { s.NAS_CB_Init(); s.NAS_CB_InitInterstitial(p); }),
                     run([](BrivoAdServiceX& s, const std::string& p) { s.NAS_CB_ShowInterstitial(p); }),
                     kNothing, kNothing, kNothing},
    /* AdColony */  {run([](BrivoAdServiceX& s, const std::string&) { s.NAS_AC_Init(); }),
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_AC_PlayVideoAd(); }),
                     kNothing, kNothing, kNothing},
    /* AdMob */     {run([](BrivoAdServiceX& s, const std::string&) { s.NAS_AM_InitInterstitial(); }),
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_AM_ShowInterstitial(); }),
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_AM_InitBanner(); }),
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_AM_InitBanner(); }),
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_AM_HideBanner(); })},
    /* Vungle */    {run([](BrivoAdServiceX& s, const std::string&) { s.NAS_VG_Init(); }),
                     run([](BrivoAdServiceX& s, const std::string& p) {
                         // Vungle has one init for both kinds of video, so the choice is made only
                         // here, at show time.
                         if (isIncentive(p)) s.NAS_VG_PlayIncentiveVideoAd(); else s.NAS_VG_PlayVideoAd(); }),
                     kNothing, kNothing, kNothing},
    /* MobiGirl */  {kLogOnly,
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_MG_StartInterstitial(); }),
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_MG_StartBannerAds(); }),
                     kLogOnly, kNothing},
    /* Airpush */   {run([](BrivoAdServiceX& s, const std::string&) { s.NAS_AP_StartInterstitial(); }),
                     kLogOnly, kNothing, kNothing, kNothing},
    /* AppLovin */  {kLogOnly,
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_AL_showInterstitial(); }),
                     kNothing, kNothing, kNothing},
    /* Flurry */    {run([](BrivoAdServiceX& s, const std::string&) { s.NAS_FR_InitInterstitial(); }),
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_FR_ShowInterstitial(); }),
                     kNothing, kNothing, kNothing},
    /* StartApp */  {run([](BrivoAdServiceX& s, const std::string&) { s.NAS_SA_InitInterstitial(); }),
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_SA_ShowInterstitial(); }),
                     kNothing, kNothing, kNothing},
    /* AppNext */   {run([](BrivoAdServiceX& s, const std::string&) { s.NAS_AN_InitInterstitial(); }),
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_AN_ShowInterstitial(); }),
                     kNothing, kNothing, kNothing},
    /* MobileCore */{kNothing,
                     run([](BrivoAdServiceX& s, const std::string&) { s.NAS_MC_ShowInterstitial(); }),
                     kNothing, kNothing, kNothing},
};
// clang-format on
static_assert(std::size(kTable) == kAdNetworkLast + 2, "one row per network id");

// Interstitial lines print logWord and the placement; banner lines print displayName and leave the
// placement out, as the service passes none for banners. The two names can differ: house ads are
// "BrivoHouseAd" in the first and "House Ads" in the second.
void writeLogLine(AdStep step, int networkId, const std::string& placement) {
    const AdNetworkInfo& network = adNetworkInfo(networkId);
    switch (step) {
    case AdStep::InterstitialInit:
    case AdStep::InterstitialShow:
        engine::log("Brivo Ad Services | Ad Type: Interstistial | Method: %s | Network: %s | "
                    "Placement: %s",
                    step == AdStep::InterstitialInit ? "Init" : "Show", network.logWord,
                    placement.c_str());
        break;
    case AdStep::BannerInit:
    case AdStep::BannerShow:
    case AdStep::BannerHide: {
        const char* method = step == AdStep::BannerInit   ? "Init"
                             : step == AdStep::BannerShow ? "Show"
                                                          : "Hide";
        engine::log("Brivo Ad Services | Ad Type: Banner | Method: %s | Network: %s", method,
                    network.displayName);
        break;
    }
    }
}

} // namespace

void dispatchAdStep(BrivoAdServiceX& service, AdStep step, int networkId,
                    const std::string& placement) {
    // Keeps the index below inside the table. The service's kNoNetworkLeft is -1, the same value
    // as house ads, so it passes: an interstitial request past the end of its list reaches the
    // house-ad row, whose init cell only logs.
    if (networkId < kAdNetworkHouseAds || networkId > kAdNetworkLast) return;
    // The + 1 makes room for house ads at -1. Heyzap (5) with InterstitialShow (1) gives
    // kTable[6][1], which for "game_incentive" calls NAS_HZ_ShowIncentiveAd.
    const Cell& cell = kTable[networkId + 1][static_cast<int>(step)];
    // Logged before the call, so this line precedes anything the operation logs itself.
    if (cell.logs) writeLogLine(step, networkId, placement);
    if (cell.operation) cell.operation(service, placement);
}
