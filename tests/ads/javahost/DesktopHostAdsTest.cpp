// The ad layer against the desktop host's own Java classes and its simulated ad networks.
#include <gtest/gtest.h>

#include <chrono>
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

} // namespace

TEST(AdsWithDesktopHost, SimulatedFailuresMoveInterstitialAndBannerOn) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ads_host_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string adsFile = (dir / "ads.txt").string();
    std::ofstream(adsFile) << "8 fail 0.1\n5 fail 0.1\nbanner 8 fail 0.1\nsignin 0.2\n";

    ASSERT_TRUE(loadGameLibrary());
    testsupport::LogCapture log;
    ASSERT_TRUE(callStaticVoid(
        "org/glamzy/host/DesktopHost", "configure",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        text(dir.c_str()), nullptr, nullptr, text(adsFile.c_str())));

    BrivoAdServiceX& ads = *BrivoAdServiceX::sharedBrivoAdServiceX();
    ads.NAS_Initialize();
    ads.bannerPriorities = {8, 2};
    ads.NAS_InitBanner();
    ads.NAS_ShowInterstitial("game_start");

    // Frames until the answers are in; the simulator runs on its own thread, on the game clock.
    auto* director = engine::Director::getInstance();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto done = [&] {
        return ads.placementIndexes["game_start"] == 2 && ads.bannerIndex == 1 &&
               log.hasLine("GPS>> status failed");
    };
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        callStaticVoid("org/glamzy/host/Trace", "setGameSeconds", "(D)V", director->getTotalTime());
        director->mainLoop(1.0f / 60);
    }
    callStaticVoid("org/glamzy/host/DesktopHost", "shutdown", "()V");

    // AdMob's show failed, then Heyzap's load; Chartboost filled. AdMob's banner failed, Leadbolt's
    // was initialised and loaded (a report of the network in charge, which changes nothing).
    EXPECT_EQ(ads.placementIndexes["game_start"], 2u);
    EXPECT_EQ(ads.bannerIndex, 1u);
    EXPECT_TRUE(log.hasLine("Brivo Ad Services | Ad Type: Interstistial | Method: Init | Network: "
                            "Chartboost | Placement: game_start"));
    EXPECT_TRUE(
        log.hasLine("Brivo Ad Services | Ad Type: Banner | Method: Init | Network: Leadbolt"));
    EXPECT_TRUE(log.hasLine("GPS>> status failed"));
    EXPECT_TRUE(log.startingWith("JniHelper:").empty()) << log.startingWith("JniHelper:")[0];
    std::filesystem::remove_all(dir);
}
