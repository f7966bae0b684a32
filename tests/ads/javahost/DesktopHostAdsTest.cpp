// The ad layer against the desktop host's own Java classes and its simulated ad networks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "HostJvm.h"
#include "ads/BrivoAdServiceX.h"
#include "core/Director.h"
#include "support/LogCapture.h"

namespace {

jstring text(const char* value) {
    return value ? hostJvmEnv()->NewStringUTF(value) : nullptr;
}

bool loadGameLibrary() {
    JNIEnv* env = hostJvmEnv();
    jclass host = env->FindClass("org/glamzy/host/DesktopHost");
    if (!host) return false;
    jmethodID load = env->GetStaticMethodID(host, "loadLibrary", "(Ljava/lang/String;)Z");
    const bool loaded = env->CallStaticBooleanMethod(host, load, text(GLAMZY_LIBRARY_PATH));
    env->DeleteLocalRef(host);
    return loaded && !env->ExceptionCheck();
}

bool superCrossPromoOn() {
    return true;
}

// The game library loaded into the desktop host, its simulator configured with an ads file.
class AdsWithDesktopHost : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ads_host_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_TRUE(loadGameLibrary());
        BrivoAdServiceX::setSuperCrossPromoSource(nullptr);
    }
    void TearDown() override {
        callStaticVoid("org/glamzy/host/DesktopHost", "shutdown", "()V");
        BrivoAdServiceX::setSuperCrossPromoSource(nullptr);
        std::filesystem::remove_all(dir_);
    }

    void configure(const std::string& rules) {
        const std::string adsFile = (dir_ / "ads.txt").string();
        std::ofstream(adsFile) << rules;
        ASSERT_TRUE(callStaticVoid(
            "org/glamzy/host/DesktopHost", "configure",
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
            text(dir_.c_str()), nullptr, nullptr, text(adsFile.c_str())));
    }

    // Frames of game time as the desktop host runs them; the simulator answers on that clock.
    static void playSeconds(double seconds) {
        auto* director = engine::Director::getInstance();
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            director->mainLoop(1.0f / 60);
            callStaticVoid("org/glamzy/host/Trace", "setGameSeconds", "(D)V",
                           director->getTotalTime());
        }
        director->mainLoop(1.0f / 60); // runs what the last answers posted
    }

    static BrivoAdServiceX& ads() { return *BrivoAdServiceX::sharedBrivoAdServiceX(); }

    std::filesystem::path dir_;
    testsupport::LogCapture log;
};

} // namespace

TEST_F(AdsWithDesktopHost, SimulatedFailuresMoveInterstitialAndBannerOn) {
    configure("8 fail 0.1\n5 fail 0.1\nbanner 8 fail 0.1\nsignin 0.2\n");
    ads().NAS_Initialize();
    ads().bannerPriorities = {8, 2};
    ads().NAS_InitBanner();
    ads().NAS_ShowInterstitial("game_start");
    playSeconds(1);

    // AdMob's show failed, then Heyzap's load; Chartboost filled. AdMob's banner failed, Leadbolt's
    // was initialised and loaded (a report of the network in charge, which changes nothing).
    EXPECT_EQ(ads().placementIndexes["game_start"], 2u);
    EXPECT_EQ(ads().bannerIndex, 1u);
    EXPECT_TRUE(log.hasLine("Brivo Ad Services | Ad Type: Interstistial | Method: Init | Network: "
                            "Chartboost | Placement: game_start"));
    EXPECT_TRUE(
        log.hasLine("Brivo Ad Services | Ad Type: Banner | Method: Init | Network: Leadbolt"));
    EXPECT_TRUE(log.hasLine("GPS>> status failed"));
    EXPECT_TRUE(log.startingWith("JniHelper:").empty()) << log.startingWith("JniHelper:")[0];
}

// Every request goes to "game_end", and AdMob's host calls carry no placement: the host reports
// its own, yet the layer moves "game_end" on to Chartboost.
TEST_F(AdsWithDesktopHost, InSuperCrossPromotionAFailingNetworkFallsBackOnTheEndPlacement) {
    configure("8 fail 0.1\nsignin never\n");
    ads().NAS_Initialize();
    ads().interstitialPriorities["game_end"] = {8, 6};
    BrivoAdServiceX::setSuperCrossPromoSource(superCrossPromoOn);
    for (int visit = 0; visit < 2; ++visit) {
        ads().NAS_ShowInterstitial("game_start");
        playSeconds(0.5);
    }
    EXPECT_TRUE(log.hasLine("Brivo Ad Services | Ad Type: Interstistial | Method: Failed to Load | "
                            "Network: AdMob | Placement: game_start"));
    EXPECT_EQ(ads().placementIndexes["game_end"], 1u);
    EXPECT_EQ(ads().placementIndexes["game_start"], 0u);
    EXPECT_TRUE(log.hasLine("Brivo Ad Services | Ad Type: Interstistial | Method: Show | Network: "
                            "Chartboost | Placement: game_end"))
        << "the second visit shows the fallback";
}
