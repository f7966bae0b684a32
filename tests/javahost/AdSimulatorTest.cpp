/*
 * Drives the Java ad simulator through JNI and checks which callbacks and trace lines come back,
 * in what order and at what game time. A test sets the clock, configures the host with an ads
 * file, makes static Java calls and then moves the clock on, since answers fall due in game time.
 * Callbacks collect in one shared list, which has to be emptied between cases.
 */
#include "JavaHost.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace javahost;

namespace {

const char* const ADS = "com/brivoapps/AdNetworks/AdsHandler";
const char* const CB = "com/brivoapps/AdNetworks/ChartboostBridge";

// One static call as data. The arguments must match the JNI signature in count and type.
struct Call {
    const char* cls;
    const char* method;
    const char* signature;
    std::vector<Arg> args;
};

// The expected callbacks identify these by number: adMobShow comes back as 8, the two heyzap calls
// as 5 and the Chartboost ones as 6.
const Call adMobShow{ADS, "adMobPresentInterstaial", "()V", {}};
const Call heyzapInit{
    ADS, "initHZInterstitial", "(Ljava/lang/String;I)V", {Arg::s("main_menu"), Arg::i(1)}};
const Call heyzapReward{ADS, "showHZIncentivizedAd", "()V", {}};
const Call vungleInit{ADS, "initializeVungle", "(Ljava/lang/String;)V", {Arg::s("v")}};
const Call vungleReward{ADS, "playIncentivizedVungleAd", "()V", {}};
const Call adColonyInit{ADS, "adcolonyInitialize", "(Ljava/lang/String;)V", {Arg::s("a")}};
const Call adMobBanner{ADS, "adMobInitializeBanner", "(Ljava/lang/String;)V", {Arg::s("p")}};
const Call leadboltBanner{ADS, "startLeadBoltServices", "(Ljava/lang/String;)V", {Arg::s("1")}};
// The location text picks the reported placement: cb_rev_loop comes back as game_start,
// cb_end_loop as game_end.
const Call cbCacheStart{CB, "cacheInterstitial", "(Ljava/lang/String;)V", {Arg::s("cb_rev_loop")}};
const Call cbCacheEnd{CB, "cacheInterstitial", "(Ljava/lang/String;)V", {Arg::s("cb_end_loop")}};
const Call cbShowStart{CB, "showInterstitial", "(Ljava/lang/String;)V", {Arg::s("cb_rev_loop")}};
// Answers after everything a case schedules: once it has arrived, every earlier answer has too.
const Call marker{ADS, "IM_InitBanner", "(Ljava/lang/String;J)V", {Arg::s("m"), Arg::l(1)}};
// These two go with the marker call, which answers as banner 4. Its delay of 50 has to stay above
// the longest delay in a case, 3, and below the 100 seconds that answersTo lets pass.
const char* const markerArrived = "bannerLoaded(4)";
const char* const markerRule = "banner 4 fill 50\n";

void invoke(const Call& c) {
    callStatic(c.cls, c.method, c.signature, c.args);
}

// Answers are sent before setGameSeconds returns, so what has arrived is known at once.
bool arrived(const std::string& call) {
    for (const Callback& c : Callbacks::all()) {
        if (c.call == call) return true;
    }
    return false;
}

class AdSimulator : public ::testing::Test {
protected:
    void SetUp() override {
        Callbacks::clear();
        dir_ = makeTempDir();
        setGameSeconds(start_);
    }
    void TearDown() override {
        shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Configures the host with this ads file text (the sign-in answer kept out of the way).
    void useAdsFile(const std::string& text) {
        std::string path = dir_ + "/ads.txt";
        // The added newline ends the last rule, so that markerRule starts on its own line even
        // though the case texts have no final one. Sign-in would fall due at 1040, while answersTo
        // stops the clock at 140.
        writeFile(path, "signin 1000\n" + text + "\n" + markerRule);
        configure(dir_.c_str(), nullptr, nullptr, path.c_str());
    }

    // Lets the game clock pass every answer and returns the callbacks other than the marker.
    std::vector<std::string> answersTo(const std::vector<Call>& calls) {
        for (const Call& c : calls)
            invoke(c);
        invoke(marker);
        // One jump from 40 to 140 passes every due time of a case, the marker's at 90 being the
        // last.
        setGameSeconds(start_ + 100);
        EXPECT_TRUE(arrived(markerArrived)) << "the simulator never answered";
        std::vector<std::string> out;
        for (const Callback& c : Callbacks::all()) {
            EXPECT_NE(c.thread, std::this_thread::get_id()) << c.call << " came on the caller";
            if (c.call != markerArrived) out.push_back(c.call);
        }
        return out;
    }

    const double start_ = 40.0;
    std::string dir_;
};

TEST_F(AdSimulator, AnswersFollowTheAdsFile) {
    struct Case {
        const char* name;
        const char* adsFile;
        std::vector<Call> calls;
        std::vector<std::string> expected; // in the order they must arrive
    };
    // A rule gives network, outcome, delay and, optionally, a placement. With "8 fail 3" and "5
    // fail 1" the answers fall due at 43 and 41, so 5 is reported first although it was called
    // second. In the broken-lines case just "5 fail 0" takes effect.
    const Case cases[] = {
        {"a failing network reports the default placement",
         "8 fail 0.25",
         {adMobShow},
         {"interstitialFailedToLoad(8,game_start)"}},
        {"a rule's placement is reported",
         "5 fail 0 game_end",
         {heyzapInit},
         {"interstitialFailedToLoad(5,game_end)"}},
        {"the Chartboost location decides the placement",
         "6 fail 1",
         {cbCacheEnd, cbShowStart},
         {"interstitialFailedToLoad(6,game_end)", "interstitialFailedToLoad(6,game_start)"}},
        {"a placement rule applies to that placement only",
         "6 fail 0 game_end",
         {cbCacheStart, cbCacheEnd},
         {"interstitialFailedToLoad(6,game_end)"}},
        {"every network fills by default",
         "",
         {adMobShow, heyzapInit, cbCacheStart, vungleInit},
         {}},
        {"rewarded ads reward the user when they fill",
         "",
         {heyzapReward, vungleReward},
         {"rewardUser()", "rewardUser()"}},
        {"a failing rewarded ad reports its placement and rewards nothing",
         "5 fail 0",
         {heyzapReward, vungleReward},
         {"interstitialFailedToLoad(5,game_incentive)", "rewardUser()"}},
        {"banners report failure and load",
         "banner 8 fail 0.5\nbanner 2 fill 1",
         {adMobBanner, leadboltBanner},
         {"bannerFailedToLoad(8)", "bannerLoaded(2)"}},
        {"earlier answers arrive first",
         "8 fail 3\n5 fail 1",
         {adMobShow, heyzapInit},
         {"interstitialFailedToLoad(5,game_start)", "interstitialFailedToLoad(8,game_start)"}},
        {"broken lines are skipped, the rest applies",
         "8 fial 0\n9 fail soon\nbanner 8\n7 fail -1\n5 fail 0 # note\n   # comment only\n"
         "x fail 1\n11 fail 1 game_end extra",
         {adMobShow, vungleInit, adColonyInit, heyzapInit},
         {"interstitialFailedToLoad(5,game_start)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Callbacks::clear();
        // The previous case left the clock at 140. It goes back to 40 before the new configure, so
        // that due times count from 40 again.
        setGameSeconds(start_);
        useAdsFile(c.adsFile);
        // The whole list is compared, so an extra callback fails too. An empty expected list means
        // that the ads filled, which sends no callback for an interstitial.
        EXPECT_EQ(answersTo(c.calls), c.expected);
        shutdown();
    }
}

TEST_F(AdSimulator, MissingAdsFileMeansEveryNetworkFills) {
    configure(dir_.c_str(), nullptr, nullptr, (dir_ + "/no-such-file").c_str());
    invoke(adMobShow);
    invoke(marker); // default answers come after 0.5 s
    setGameSeconds(start_ + 1);
    // Proves that the default delay has passed; without it the loop below would also pass on an
    // empty list.
    ASSERT_TRUE(arrived("bannerLoaded(4)"));
    for (const Callback& c : Callbacks::all())
        EXPECT_EQ(c.call.find("interstitialFailedToLoad"), std::string::npos) << c.call;
}

// An answer comes in the first frame whose game time is past its due time: not before, however
// long the frame takes, and not later, however fast frames follow each other.
TEST_F(AdSimulator, AnswersComeInTheFrameThatPassesTheirDueTime) {
    std::string path = dir_ + "/ads.txt";
    writeFile(path, "signin 1000\n8 fail 2\nbanner 4 fill 0.25\n");
    configure(dir_.c_str(), nullptr, nullptr, path.c_str());
    invoke(adMobShow); // due at start + 2
    invoke(marker);    // due at start + 0.25
    // 40.25 and 42 are exact in binary, so an answer due exactly at the current time must already
    // arrive, while at 40.24 the list is still empty.
    setGameSeconds(start_ + 0.24);
    EXPECT_TRUE(Callbacks::all().empty());
    setGameSeconds(start_ + 0.25);
    EXPECT_EQ(Callbacks::all().size(), 1u);
    EXPECT_TRUE(arrived("bannerLoaded(4)"));
    // About a hundred frames, the last near 41.993, must neither repeat the banner answer nor
    // bring the failure early.
    for (double t = 0.26; t < 2; t += 1.0 / 60)
        setGameSeconds(start_ + t);
    EXPECT_EQ(Callbacks::all().size(), 1u);
    setGameSeconds(start_ + 2);
    EXPECT_TRUE(arrived("interstitialFailedToLoad(8,game_start)"));
    for (const Callback& c : Callbacks::all())
        EXPECT_NE(c.thread, std::this_thread::get_id()) << c.call << " came on the caller";
}

TEST_F(AdSimulator, ShutdownDropsPendingAnswers) {
    useAdsFile("8 fail 1");
    invoke(adMobShow);
    shutdown(); // joins the simulator thread: nothing can arrive after it returns
    setGameSeconds(start_ + 100);
    EXPECT_TRUE(Callbacks::all().empty());
}

TEST_F(AdSimulator, OutcomesAreTraced) {
    TraceFile trace;
    useAdsFile("5 fail 0");
    answersTo({adMobShow, heyzapInit});
    std::vector<std::string> seen;
    for (json_t* line : trace.lines()) {
        std::string kind = json_string_value(json_object_get(line, "kind"));
        if (kind == "host") continue;
        // Compact output has no spaces, which the expected texts rely on. The caller has to free
        // the buffer.
        char* args = json_dumps(json_object_get(line, "args"), JSON_COMPACT);
        seen.push_back(kind + " " + json_string_value(json_object_get(line, "method")) + " " +
                       args);
        free(args);
    }
    // In order of due time: 40, 40.5 and 90. The filled ad appears here although it sends no
    // callback.
    const std::vector<std::string> expected = {
        "callback interstitialFailedToLoad [5,\"game_start\"]", // no delay
        "event adShown [8,\"game_start\"]",                     // the default 0.5 s
        "callback bannerLoaded [4]",
    };
    EXPECT_EQ(seen, expected);
}

} // namespace
