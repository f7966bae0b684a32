/*
 * Checks which calls the game makes to the Java host at launch and on a daily bonus, and in what
 * order. The host class records its calls as text, one per line with the arguments joined by "|",
 * and the tests compare that record after moving a controlled clock.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include "DailyBonus.h"
#include "GameManager.h"
#include "backend/LoadingScene.h"
#include "bridges/HostMethodCall.h"
#include "config/GameConfig.h"
#include "core/AutoreleasePool.h"
#include "platform/JniHelper.h"
#include "platform/SystemClock.h"
#include "platform/TempDir.h"
#include "platform/UserDefault.h"
#include "support/FreshGame.h"
#include "support/GameClock.h"

extern "C" void Java_org_glamzy_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint, jint);

namespace {

// The expectations rely on reading also emptying the record: each comparison lists just the calls
// made since the last one.
std::string takeCalls() {
    return hostcall::call(
               {"com/brivoapps/AdNetworks/AdsHandler", "takeCalls", "()Ljava/lang/String;"})
        .text;
}

class GameAnalytics : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::freshGame();
        engine::UserDefault::resetForPath(dir / "settings.txt");
        // Drops whatever was recorded before the test body, including calls made by the reset
        // above.
        takeCalls();
    }
    // Runs before the temporary directory member is destroyed, so the settings have left that path
    // by then. The drain releases objects the test body autoreleased.
    void TearDown() override {
        testsupport::freshGame();
        engine::UserDefault::resetForPath("");
        engine::resetSystemClock();
        engine::AutoreleasePool::instance().drain();
    }
    TempDir dir;
};

} // namespace

TEST_F(GameAnalytics, LaunchStartsAnalyticsBeforeThePreparedInterstitials) {
    // Called as a plain function with a null environment and class, so the test relies on the
    // entry point needing neither.
    Java_org_glamzy_engine_EngineRenderer_nativeInit(nullptr, nullptr, 768, 1024);
    // The first frame shows the loading scene; the main menu is built behind it later and
    // schedules its reminder only once it shows.
    testsupport::GameClock clock;
    clock.advanceFrames(1);
    EXPECT_EQ(takeCalls(),
              std::string("GAStartServices|") + GameConfig::kAnalyticsTrackingId +
                  "\nNetworkIsPresent" // the loading scene picks its timers
                  "\nGASendEvent|Monetization|Ad_Requested|Interstitial_Requested_AdMob"
                  "\nGASendEvent|CrossPromotion|Ad_Requested|Interstitial_Requested_Chartboost");
    // Moves on to the moment the next scene is built; the home screen report is the one new call.
    clock.advanceSeconds(LoadingScene::kNextSceneBuiltAt);
    EXPECT_EQ(takeCalls(), "GASendScreenMeasure|Home Screen");
}

TEST_F(GameAnalytics, AGrantReportsOneEngagementEvent) {
    constexpr int64_t kT0 = 1700000000000;
    engine::setSystemClockStart(kT0);
    engine::RefPtr<GameManager> catalogs = engine::autoreleased(new GameManager());
    catalogs->getData();
    DailyBonus bonus;
    bonus.initializeDailyLoginBonus();
    catalogs->queueDailyBonusItems(&bonus);
    EXPECT_FALSE(bonus.checkDailyBonus());
    EXPECT_EQ(takeCalls(), "") << "no grant, no event";
    // One day later in milliseconds: 24 x 60 x 60 x 1000 = 86400000. The first check, on fresh
    // settings, granted nothing.
    engine::setSystemClockStart(kT0 + 86400000);
    EXPECT_TRUE(bonus.checkDailyBonus());
    EXPECT_EQ(takeCalls(), "GASendEvent|Engagement|Button|Daily_Bonus");
}
