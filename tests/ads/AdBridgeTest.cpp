/*
 * Checks the path from the ad wrappers through the host-call layer into a recording Java host, and
 * the answers that come back. The tests share one pattern: make a call, then compare what
 * takeHostCalls returns with the exact text expected. Taking also empties the record, so each
 * check sees only the calls made since the previous take, and a call left untaken would show up in
 * the next comparison. Besides the plain wrappers, the tests cover the package-by-package install
 * check, arguments refused before they reach Java, and the network status read from a static host
 * field.
 */
#include <functional>

#include "AdsTestFixture.h"
#include "bridges/AdColonyX.h"
#include "bridges/AdMobX.h"
#include "bridges/Airpush.h"
#include "bridges/AppNextX.h"
#include "bridges/FlurryX.h"
#include "bridges/HeyZapX.h"
#include "bridges/HostMethodCall.h"
#include "bridges/InMobiX.h"
#include "bridges/LeadboltX.h"
#include "bridges/MobileCoreX.h"
#include "bridges/PlayHavenX.h"
#include "bridges/StartAppX.h"
#include "bridges/VungleX.h"

// Each wrapper reaches its host method with its arguments in the signature's types
// (the recorder quotes strings and marks longs with L).
TEST_F(AdsTest, EveryBridgeReachesItsHostMethod) {
    // Each row pairs a call with the one host call it must cause. The expected text also shows
    // which arguments stop in the wrapper: AdColony's "end_loop" and AdMob's 42 do not appear in
    // it. The L after 412375690 shows that a value small enough for an int still travels as a
    // long.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { AdColonyX::initialize("ac-app", "end_loop"); }, "adcolonyInitialize(\"ac-app\")"},
        {[] { AdMobX::AM_presentInterstial(); }, "adMobPresentInterstaial()"},
        {[] { AdMobX::AM_initBanner("pub-1", 42); }, "adMobInitializeBanner(\"pub-1\")"},
        {[] { AdMobX::AM_hideBanner(); }, "adMobHideBanner()"},
        {[] { Airpush::startAirpushSmartAds(); }, "startAirPushSmartAds()"},
        {[] { AppNextX::AN_initInterstial(); }, "initAppNextInterstitial()"},
        {[] { AppNextX::AN_presentInterstial(); }, "showAppNextInterstitial()"},
        {[] { FlurryX::initializeAds(); }, "flurryAdsInitializeAds()"},
        {[] { FlurryX::fetchAdsForSpace("space"); }, "flurryAdsFetchAdsForSpace(\"space\")"},
        {[] { FlurryX::displayAdsForSpace("space"); }, "flurryAdsDisplayAdsForSpace(\"space\")"},
        {[] { HeyZapX::HZ_InitInterstitial("tag", -7); }, "initHZInterstitial(\"tag\", -7)"},
        {[] { HeyZapX::HZ_ShowInterstitial("tag"); }, "showHZInterstitial(\"tag\")"},
        {[] { HeyZapX::HZ_InitIncentiveAd(); }, "initHZIncentivizedAd()"},
        {[] { HeyZapX::HZ_ShowIncentiveAd(); }, "showHZIncentivizedAd()"},
        {[] { InMobiX::IM_initInterstitial("im", 412375690); },
         "IM_InitInterstitial(\"im\", 412375690L)"},
        // Beyond 32 bits: only a real 64-bit argument keeps the value.
        {[] { InMobiX::IM_initBanenr("im", 9876543210123LL); },
         "IM_InitBanner(\"im\", 9876543210123L)"},
        {[] { LeadboltX::sharedLeadboltX()->startAds("527"); }, "startLeadBoltServices(\"527\")"},
        {[] { LeadboltX::hideBannerAds(); }, "hideLeadBoltBannerAd()"},
        {[] { MobileCoreX::MC_presentInterstial(); }, "showMobileCoreInterstitial()"},
        {[] { PlayHavenX::PH_Initalize("main_menu"); }, "initializePHInterstial(\"main_menu\")"},
        {[] { StartAppX::SA_initInterstial(); }, "initStartAppInterstitial()"},
        {[] { StartAppX::SA_presentInterstial(); }, "showStartAppInterstitial()"},
        {[] { VungleX::initialize("vg"); }, "initializeVungle(\"vg\")"},
        {[] { VungleX::playVideoAd(); }, "playVungleAd()"},
        {[] { VungleX::playIncentivizedVungleAd(); }, "playIncentivizedVungleAd()"},
        {[] {
             // The row's function returns nothing, so the host's answer has to be checked inside
             // the lambda; the loop below only sees the recorded call.
             EXPECT_TRUE(BrivoAdServiceX::sharedBrivoAdServiceX()->NAS_isApplicationInstalled(
                 "com.brivoapps.installed"));
         },
         "isApplicationInstalled(\"com.brivoapps.installed\")"},
        {[] {
             // The same query with the opposite answer, so a wrapper that returned a constant
             // would fail one of the two rows.
             EXPECT_FALSE(
                 BrivoAdServiceX::sharedBrivoAdServiceX()->NAS_isApplicationInstalled("com.other"));
         },
         "isApplicationInstalled(\"com.other\")"},
    };
    for (const auto& [call, expected] : cases) {
        call();
        // Comparing with a one-entry list demands exactly one host call: a missing call, a second
        // one or a changed argument all fail here.
        EXPECT_EQ(takeHostCalls(), Calls{expected});
    }
}

// A host without the whole list's check (an older app) is asked package by package, in order.
TEST_F(AdsTest, AHostWithoutTheListCheckIsAskedPackageByPackage) {
    const std::vector<bool> answers =
        BrivoAdServiceX::sharedBrivoAdServiceX()->NAS_areApplicationsInstalled(
            {"com.other", "com.brivoapps.installed", "com.third"});
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
    // The expected answers read the same backwards, so it is this list that proves the order. It
    // also shows that neither a no nor a yes ends the questioning early.
    EXPECT_EQ(takeHostCalls(), (Calls{"isApplicationInstalled(\"com.other\")",
                                      "isApplicationInstalled(\"com.brivoapps.installed\")",
                                      "isApplicationInstalled(\"com.third\")"}));
    // An empty list gives an empty answer and must not reach the host at all.
    EXPECT_TRUE(BrivoAdServiceX::sharedBrivoAdServiceX()->NAS_areApplicationsInstalled({}).empty());
    EXPECT_TRUE(takeHostCalls().empty());
}

TEST_F(AdsTest, HostCallRefusesArgumentsThatDoNotFitTheSignature) {
    // The signature asks for a string and an int and returns void; each of the four calls below
    // breaks one part of that.
    const hostcall::Method heyzap = {"com/brivoapps/AdNetworks/AdsHandler", "initHZInterstitial",
                                     "(Ljava/lang/String;I)V"};
    hostcall::callVoid(heyzap, {"tag"});                  // too few
    hostcall::callVoid(heyzap, {"tag", 1, 2});            // too many
    hostcall::callVoid(heyzap, {int32_t{1}, "tag"});      // wrong kinds
    // The arguments do fit here. It is the V return type that rules the call out, and the caller
    // gets false.
    EXPECT_FALSE(hostcall::callBool(heyzap, {"tag", 1})); // not a boolean method
    EXPECT_TRUE(takeHostCalls().empty());
    // One line per refused call, four in all, so the mismatched return type is reported with the
    // same words as the bad arguments.
    EXPECT_EQ(log.startingWith("Host call com/brivoapps/AdNetworks/AdsHandler.initHZInterstitial: "
                               "arguments do not fit")
                  .size(),
              4u);

    // Missing methods are no-ops; a null text arrives as null.
    hostcall::callVoid({"com/brivoapps/AdNetworks/AdsHandler", "noSuchMethod", "()V"});
    // Here the class itself is missing, while the call above names an existing class without such
    // a method.
    hostcall::callVoid({"com/brivoapps/NoSuchClass", "adMobHideBanner", "()V"});
    EXPECT_EQ(hostcall::callInt({"com/brivoapps/NoSuchClass", "NetworkIsPresent", "()I"}), 0);
    hostcall::callVoid(heyzap, {nullptr, 3});
    // Only the last call was recorded, so the three failed lookups before it left nothing behind
    // and did not stop a valid call from going through.
    EXPECT_EQ(takeHostCalls(), Calls{"initHZInterstitial(null, 3)"});
}

TEST_F(AdsTest, NetworkAvailableOnlyForStatusTwo) {
    // The values on both sides of 2 are tried, so a test for "non-zero" or "at least 2" would
    // fail. Going from 2 to 3 also shows that an earlier yes is not remembered.
    const std::pair<int, bool> cases[] = {{0, false}, {1, false}, {2, true}, {3, false}};
    for (const auto& [status, available] : cases) {
        setHostIntField("com/brivoapps/AdNetworks/AdsHandler", "networkStatus", status);
        EXPECT_EQ(ads().NAS_checkNetworkAvailability(), available) << status;
    }
    // The field is static in a Java class and outlives this test's fixture, so the last status
    // tried is not left behind for later tests.
    setHostIntField("com/brivoapps/AdNetworks/AdsHandler", "networkStatus", 0);
}
