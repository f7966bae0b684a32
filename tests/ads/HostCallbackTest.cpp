#include "AdsTestFixture.h"
#include "GameWiring.h"
#include "backend/CrossPromoX.h"
#include "core/Director.h"
#include "nodes/MessageBox.h"

namespace {

constexpr const char* kHandler = "com/brivoapps/AdNetworks/AdsHandler";

// A null pointer stays a null jstring, so a case can pass Java's null as something distinct from
// an empty string.
jstring text(const char* value) {
    return value ? hostJvmEnv()->NewStringUTF(value) : nullptr;
}

// Records message boxes while alive.
struct BoxCapture {
    // The installed handler holds a pointer to this object, so the destructor has to put the
    // previous handler back before boxes goes away.
    BoxCapture() {
        previous =
            engine::setMessageBoxHandler([this](const std::string& title, const std::string& body) {
                boxes.push_back(title + "|" + body);
            });
    }
    ~BoxCapture() { engine::setMessageBoxHandler(previous); }
    std::vector<std::string> boxes;
    engine::MessageBoxHandler previous;
};

void drainMainThread() {
    engine::MainThreadQueue::instance().drain();
}

} // namespace

TEST_F(AdsTest, HostReportsWaitForTheMainThread) {
    ASSERT_TRUE(callStaticVoid(kHandler, "interstitialFailedToLoad", "(ILjava/lang/String;)V", 8,
                               text("game_start")));
    ads().bannerPriorities = {8, 2};
    ASSERT_TRUE(callStaticVoid(kHandler, "bannerFailedToLoad", "(I)V", 8));
    EXPECT_EQ(indexOf("game_start"), 0u);
    EXPECT_EQ(ads().bannerIndex, 0u);

    drainMainThread();
    EXPECT_EQ(indexOf("game_start"), 1u);
    EXPECT_EQ(ads().bannerIndex, 1u);

    // The load report names 8, at position 0, while 2 at position 1 is in charge, and it brings
    // the index back from 1 to 0.
    ASSERT_TRUE(callStaticVoid(kHandler, "bannerLoaded", "(I)V", 8));
    drainMainThread();
    EXPECT_EQ(ads().bannerIndex, 0u);
}

// A placement the game does not know: the report is logged and changes nothing else.
TEST_F(AdsTest, AFailureForAnUnknownPlacementIsOnlyLogged) {
    // The state is dumped before the report, so that the comparison at the end catches a change
    // the log would not mention.
    const std::string before = ads().dumpState();
    takeHostCalls();
    log.clear();
    ASSERT_TRUE(callStaticVoid(kHandler, "interstitialFailedToLoad", "(ILjava/lang/String;)V", 8,
                               text("no_such_placement")));
    drainMainThread();
    EXPECT_EQ(log.startingWith("Brivo Ad Services"),
              Calls{"Brivo Ad Services | Ad Type: Interstistial | Method: Failed to Load | "
                    "Network: AdMob | Placement: no_such_placement"});
    EXPECT_TRUE(takeHostCalls().empty());
    EXPECT_EQ(ads().dumpState(), before);
}

TEST_F(AdsTest, MessageBoxesFromTheHost) {
    BoxCapture capture;
    struct Case {
        const char* title;
        const char* message;
        bool shown;
    };
    const Case cases[] = {{"Title", "Body", true},
                          {nullptr, "Body", false},
                          {"Title", nullptr, false},
                          {"", "", true},
                          {"Título", "Olá", true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(callStaticVoid(kHandler, "showNativeMessageBox",
                                   "(Ljava/lang/String;Ljava/lang/String;)V", text(c.title),
                                   text(c.message)));
    }
    // All five requests are still queued here. Draining keeps their order and drops the two with a
    // null, while the pair of empty strings is shown and recorded as a lone separator.
    EXPECT_TRUE(capture.boxes.empty());
    drainMainThread();
    EXPECT_EQ(capture.boxes, (std::vector<std::string>{"Title|Body", "|", "Título|Olá"}));

    ASSERT_TRUE(callStaticVoid(kHandler, "rewardUser", "()V"));
    drainMainThread();
    EXPECT_EQ(capture.boxes.back(), "Character Unlocked|Success !!");
    EXPECT_TRUE(log.hasLine("Reward Called!"));
}

TEST_F(AdsTest, SignInStatusAndInstalledAppReports) {
    // Connected and failed answers release the loading flow; suspended and unknown ones do not.
    struct Case {
        int status;
        const char* line;
        bool answered;
    };
    const Case cases[] = {{0, "GPS>> status connected", true},
                          {1, "GPS>> status failed", true},
                          {2, "GPS>> status suspended", false},
                          {7, nullptr, false}};
    wireGameLayers(); // as the game does at start-up
    CrossPromoX* promo = CrossPromoX::sharedCrossPromoX();
    for (const Case& c : cases) {
        log.clear();
        promo->signInAnswered = false;
        ASSERT_TRUE(callStaticVoid(kHandler, "signInStatus", "(I)V", c.status));
        drainMainThread();
        if (c.line) {
            EXPECT_EQ(log.lines(), Calls{c.line}) << c.status;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.status;
        }
        EXPECT_EQ(promo->signInAnswered, c.answered) << c.status;
    }
    promo->signInAnswered = false;

    for (int installed : {1, 0}) {
        log.clear();
        ASSERT_TRUE(callStaticVoid(kHandler, "checkApplicationInstalled", "(I)V", installed));
        drainMainThread();
        EXPECT_EQ(log.lines(), (Calls{installed ? "isAppInstalled TRUE!" : "isAppInstalled FALSE!",
                                      "isAppInstalled called!"}));
    }
}

// A host thread reporting while the main loop runs: only reports of the network in charge count.
TEST_F(AdsTest, ReportsFromAnotherThreadAdvanceOncePerAcceptedReport) {
    ads().interstitialPriorities["game_mid"] = {8, 5, 6, 7, 9, 4};
    JNIEnv* env = hostJvmEnv();
    // The accepted reports are interleaved with stale ones, and a long stale tail keeps the
    // thread reporting while frames run.
    std::vector<jint> reports = {8, 8, 5, 6, 6, 5, 8, 7, 7, 4, 9, 9};
    reports.insert(reports.end(), 3000, 8);
    jintArray networks = env->NewIntArray(static_cast<jsize>(reports.size()));
    env->SetIntArrayRegion(networks, 0, static_cast<jsize>(reports.size()), reports.data());
    ASSERT_TRUE(callStaticVoid("org/glamzy/adstest/ReportThread", "start",
                               "([ILjava/lang/String;)V", networks, text("game_mid")));
    // Frames run while the thread reports; once it is done, the frames that handle the rest.
    for (int frame = 0; frame < 10000000; ++frame) {
        const bool finished = callStaticBoolean("org/glamzy/adstest/ReportThread", "finished");
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        if (finished) break;
    }
    ASSERT_TRUE(callStaticVoid("org/glamzy/adstest/ReportThread", "join", "()V"));
    // A frame handles a bounded share of the reports: frames run until none is left.
    for (int frame = 0; frame < 1000 && engine::MainThreadQueue::instance().pendingCount() > 0;
         ++frame)
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(engine::MainThreadQueue::instance().pendingCount(), 0u);
    // In charge 8 -> 5 -> 6 -> 7 -> 9 -> 4: five reports accepted; the report of 4 came while 9
    // was in charge and is dropped like the duplicates.
    EXPECT_EQ(indexOf("game_mid"), 5u);
    size_t failed = 0;
    for (const auto& call : events(takeHostCalls())) {
        failed += call.find("\"Ad_Failed\"") != std::string::npos;
    }
    EXPECT_EQ(failed, 5u);
}

// A flood of reports: at most 1024 wait (the rest are dropped with one log line), and one frame
// handles at most 64 of them.
TEST_F(AdsTest, AFloodOfHostReportsIsBoundedAndSpreadOverFrames) {
    const std::string handled =
        "Brivo Ad Services | Ad Type: Interstistial | Method: Failed to Load";
    log.clear();
    for (int i = 0; i < 5000; ++i) {
        ASSERT_TRUE(callStaticVoid(kHandler, "interstitialFailedToLoad", "(ILjava/lang/String;)V",
                                   8, text("no_such_placement")));
    }
    drainMainThread();
    EXPECT_EQ(log.countContaining(handled), 64u);
    EXPECT_TRUE(log.hasLine("AdsHandler: 3976 calls dropped, more than 1024 were waiting"));
    int frames = 1;
    while (engine::MainThreadQueue::instance().pendingCount() > 0 && frames < 100) {
        drainMainThread();
        ++frames;
    }
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(log.countContaining(handled), 1024u);
    EXPECT_EQ(log.countContaining("calls dropped"), 1u);
}
