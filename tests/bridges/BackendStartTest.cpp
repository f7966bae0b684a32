#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameManager.h"
#include "StandInBackend.h"
#include "ads/BrivoAdServiceX.h"
#include "backend/BrivoGRPServer.h"
#include "backend/BrivoHTTPServiceX.h"
#include "bridges/HostMethodCall.h"
#include "config/GameConfig.h"
#include "core/Log.h"
#include "platform/FileUtils.h"
#include "platform/HttpClient.h"
#include "platform/JniHelper.h"
#include "platform/TempDir.h"
#include "platform/WaitFor.h"
#include "support/GameClock.h"
#include "support/LogCapture.h"

using engine::JniHelper;

namespace {

// Null texts are passed on as Java nulls, which the host can tell from empty strings. The local
// references are deleted by hand because the calling thread does not return to Java, where they
// would be freed.
void setSignIn(bool signedIn, const char* email, const char* token) {
    JNIEnv* env = JniHelper::getEnv();
    jclass cls = env->FindClass("com/android/googleplayservices/GameCenter");
    jmethodID configure =
        env->GetStaticMethodID(cls, "configure", "(ZLjava/lang/String;Ljava/lang/String;)V");
    jstring e = email ? env->NewStringUTF(email) : nullptr;
    jstring t = token ? env->NewStringUTF(token) : nullptr;
    env->CallStaticVoidMethod(cls, configure, signedIn ? JNI_TRUE : JNI_FALSE, e, t);
    if (t) env->DeleteLocalRef(t);
    if (e) env->DeleteLocalRef(e);
    env->DeleteLocalRef(cls);
}

// The int goes through the same bridge helper the game uses; the test sets 2 for the run and puts
// 0 back afterwards.
void setNetworkStatus(int status) {
    hostcall::callVoid({"com/brivoapps/AdNetworks/AdsHandler", "setNetworkStatus", "(I)V"},
                       {status});
}

} // namespace

// The launch's backend start, signed in, against the stand-in backend: one request with the
// header lines, its dictionary in the ad layer, and the e-mail address, token and game key
// nowhere in the log, the standard error stream or what the trace sees of the request.
TEST(BackendStart, SignedInRequestReachesTheAdLayerAndLeaksNoSecret) {
    // Declared first and so destroyed last: the directory outlives the backend, the clock and the
    // captures below.
    TempDir dir;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(dir / "data/");
    standin::StandInBackend::Options options;
    // Chartboost is listed first but with priority 2, Vungle second with priority 1, so the order
    // expected at the end can come only from sorting, not from the order of the answer.
    options.response =
        R"({"crossPromoMode": true, "adPlacementPriorities": [{"adPlacementTag": "at_launch", "adPriorities": [)"
        R"({"adNetworkName": "CHARTBOOST", "adTypeTag": "Interstitial", "priority": 2},)"
        R"({"adNetworkName": "VUNGLE", "adTypeTag": "Interstitial", "priority": 1}]}],)"
        R"("crossPromo": {"crossPromoDetails": [{"priority": 1, "gameImpl": {)"
        R"("gameImplementationName": "Pony", "icon": "{base}/icons/none.png",)"
        R"("link": "l", "gameImplementationKey": "k", "packageName": "p"}}]}})";
    options.gameKey = GameConfig::kGameKey;
    standin::StandInBackend backend(options);
    ASSERT_GT(backend.start(), 0);
    BrivoHTTPServiceX* service = BrivoGRPServer::instance()->getHTTPService();
    service->setURL(backend.baseUrl());
    setNetworkStatus(2);
    setSignIn(true, "kid@example.com", "ya29.secret-token");

    std::vector<std::string> traced;
    // The lambda keeps a reference to the local vector, so the observer has to be removed before
    // this test returns. It records URLs and header names, no header values.
    engine::HttpClient::getInstance()->setObserver([&](const engine::HttpEvent& event) {
        traced.push_back(event.url);
        traced.insert(traced.end(), event.headerNames.begin(), event.headerNames.end());
    });
    GameManager* game = GameManager::sharedGameManager();
    game->backendStartPending = true; // as at launch, whatever ran before in this process
    testsupport::GameClock clock;
    testsupport::LogCapture log;
    testing::internal::CaptureStderr();
    // Called twice on purpose: the first call uses up the pending flag, so the second must neither
    // log nor send. The counts of one log line and one request below check this.
    game->initiateBrivoGRPSDK();
    game->initiateBrivoGRPSDK();
    // Each poll moves the game on by one frame. Pending icon downloads are waited for as well, so
    // that the server is not stopped in the middle of one.
    const bool answered = waitFor([&] {
        clock.advanceFrames(1);
        // The shared service may have delivered in an earlier test: wait for this run's lines.
        return log.hasLine("GRPSDK::Delegate Received") &&
               log.hasLine("SDK::Ad Mediation Dictionary Received") &&
               service->iconDownloadsPending() == 0;
    });
    const std::string errors = testing::internal::GetCapturedStderr();
    engine::HttpClient::getInstance()->setObserver(nullptr);
    setSignIn(false, nullptr, nullptr);
    setNetworkStatus(0);
    // Read before the next line overwrites it.
    const bool superMode = BrivoGRPServer::instance()->isSuperCrossPromoMode();
    service->setSuperCrossPromoMode(false); // later tests start from the default
    backend.stop();
    files->reset();

    // A timeout leaves the test here, which is why the shared state is restored above and not at
    // the end.
    ASSERT_TRUE(answered);
    EXPECT_FALSE(game->backendStartPending);
    EXPECT_EQ(game->backendServer, BrivoGRPServer::instance());
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SDK::TEST::initiateBrivoGRPSDK()"), 1);
    EXPECT_TRUE(log.hasLine("SDK::Player e-mail address received"));
    EXPECT_TRUE(log.hasLine("SDK::Player sign-in token received"));
    const std::vector<standin::SeenRequest> requests = backend.requests();
    // Must stop the test on failure, because the first element is read next.
    ASSERT_EQ(requests.size(), 1u) << "two starts, one request";
    EXPECT_TRUE(requests[0].signedIn);
    EXPECT_TRUE(requests[0].accepted);
    EXPECT_EQ(requests[0].authorization, "ya29.secret-token");
    EXPECT_EQ(service->adSource(), BrivoHTTPServiceX::Source::Network);
    // The answer's "crossPromoMode" as the ad layer and the cross promotion read it.
    EXPECT_TRUE(superMode);
    EXPECT_TRUE(log.hasLine("GRPSDK::SuperCrossPromo Value : True"));
    // Sorted by the ad layer: Vungle (9) before Chartboost (6).
    EXPECT_EQ(BrivoAdServiceX::sharedBrivoAdServiceX()->interstitialPriorities["game_start"],
              (std::vector<int>{9, 6}));

    // Log lines, stderr text and traced request parts go into one list, so the same three searches
    // cover them all.
    std::vector<std::string> everything = lines;
    everything.push_back(errors);
    everything.insert(everything.end(), traced.begin(), traced.end());
    for (const std::string& text : everything) {
        EXPECT_EQ(text.find("kid@example.com"), std::string::npos) << text;
        // Searches for the start of the token, so a shortened copy would be found too.
        EXPECT_EQ(text.find("ya29"), std::string::npos) << text;
        EXPECT_EQ(text.find(GameConfig::kGameKey), std::string::npos) << text;
    }
}
