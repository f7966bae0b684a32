// No host classes on the class path: every host call is a no-op with a neutral answer.
#include <gtest/gtest.h>

#include "HostJvm.h"
#include "ads/BrivoAdServiceX.h"
#include "bridges/AdNetworkJni.h"
#include "support/LogCapture.h"

// Calls the JNI functions directly first, then the service built on them. Most calls have no
// result to check: they pass by returning, and the log count at the end shows that each one did
// try its lookup.
TEST(AdsWithoutHost, EveryCallIsANoOp) {
    // A Java VM must still be running; only the host classes are absent.
    ASSERT_NE(hostJvmEnv(), nullptr);
    // Capturing starts before the first call because the count below includes every failed lookup
    // from here on.
    testsupport::LogCapture log;
    ac_initializeJNI("a", "z");
    AM_presentInterstialJNI();
    AM_initBannerJNI("p", 0);
    AM_hideBannerJNI();
    startAirpushSmartAdsJNI();
    AN_initInterstialJNI();
    AN_presentInterstialJNI();
    initializeAdsJNI();
    fetchAdsForSpaceJNI("s");
    displayAdsForSpaceJNI("s");
    HZ_InitInterstitialJNI("t", 1);
    HZ_ShowInterstitialJNI("t");
    HZ_InitIncentiveAdJNI();
    HZ_ShowIncentiveAdJNI();
    IM_initInterstitialJNI("i", 1);
    IM_initBanenrJNI("i", 1);
    startAdsJNI("s");
    hideBannerAdsJNI();
    MC_presentInterstialJNI();
    PH_InitalizeJNI("p");
    SA_initInterstialJNI();
    SA_presentInterstialJNI();
    initializeJNI("v");
    playVideoAdJNI();
    playIncentivizedVungleAdJNI();
    EXPECT_FALSE(isApplicationInstalledJNI("com.brivoapps.installed"));

    BrivoAdServiceX& ads = *BrivoAdServiceX::sharedBrivoAdServiceX();
    EXPECT_FALSE(ads.NAS_isApplicationInstalled("com.brivoapps.installed"));
    // The answer keeps one entry per package asked, even when the host can answer for none.
    EXPECT_EQ(ads.NAS_areApplicationsInstalled({"com.brivoapps.installed", "b"}),
              (std::vector<bool>{false, false}));
    EXPECT_FALSE(ads.NAS_checkNetworkAvailability());
    ads.configureDictionary(nullptr);
    ads.NAS_ShowInterstitial("game_start");
    // The direct calls above, from ac_initializeJNI to isApplicationInstalledJNI, number 26; the
    // check is a minimum because the service calls may add lookups of their own.
    ads.NAS_CB_ShowMoreApps();
    // Each call logged its failed lookup and nothing threw into the next call.
    EXPECT_GE(
        log.startingWith("JniHelper: class not found: com/brivoapps/AdNetworks/AdsHandler").size(),
        26u);
    // The service still picks a network and logs the show, although the host call behind it goes
    // nowhere.
    EXPECT_TRUE(log.hasLine("Brivo Ad Services | Ad Type: Interstistial | Method: Show | Network: "
                            "AdMob | Placement: game_start"));
}
