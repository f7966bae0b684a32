#include <gtest/gtest.h>

#include "bridges/BrivoNotificationsX.h"
#include "bridges/BrivoReachabilityX.h"
#include "bridges/GameCenter.h"
#include "bridges/GoogleAnalyticsX.h"
#include "bridges/RateX.h"
#include "bridges/ScreenshotX.h"
#include "bridges/ViralX.h"
#include "support/JavaVm.h"
#include "support/LogCapture.h"

namespace {
const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new testsupport::JavaVmEnvironment(
        GLAMZY_TEST_CLASS_PATH, {"-Xcheck:jni"}, testsupport::gameLibraryOnLoad));
}

// No host classes on the class path: every call is a no-op with the neutral result and a log line.
TEST(NoHost, EveryCallIsANoOpWithTheNeutralResult) {
    testsupport::LogCapture log;
    EXPECT_FALSE(GameCenter::isSignedIn());
    EXPECT_EQ(GameCenter::getUserEmailAddress(), " ");
    EXPECT_EQ(GameCenter::getUserGPAuthToken(), " ");
    EXPECT_EQ(BrivoReachabilityX::ReturnNetworkStatus(), 0);
    GoogleAnalyticsX::GA_initServices("UA-1-1");
    GoogleAnalyticsX::GA_sendScreenMeasurement("Home Screen");
    GoogleAnalyticsX::GA_sendEvent("a", "b", "c");
    BrivoNotificationsX::NN_setupLocalNotifications("t", "x", 1);
    RateX::rateApp("");
    ScreenshotX::saveScreenshotToGallery("glamzy", 1, 1);
    ViralX::viralShare("a", "b", "c");
    // The Java bridge logs each failed lookup by class; the game itself carries on.
    EXPECT_EQ(log.countContaining("com/android/googleplayservices/GameCenter"), 3u);
    EXPECT_EQ(log.countContaining("com/brivoapps/AdNetworks/AdsHandler"), 8u);
}
