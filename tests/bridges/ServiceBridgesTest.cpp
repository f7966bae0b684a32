/*
 * Runs the C++ service bridges against recording Java classes in a real JVM. Calls go through JNI
 * to the host class, which notes method and arguments, and the tests read that note back or
 * compare the returned value. They cover argument passing, the results for null and for a throwing
 * host, and one call in the other direction, from Java into the game library. The Java classes
 * keep their state between tests, so the fixture clears the record before each test and resets the
 * sign-in and the throwing switch after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "bridges/BrivoNotificationsX.h"
#include "bridges/BrivoReachabilityX.h"
#include "bridges/GameCenter.h"
#include "bridges/GoogleAnalyticsX.h"
#include "bridges/HostMethodCall.h"
#include "bridges/RateX.h"
#include "bridges/ScreenshotX.h"
#include "bridges/ViralX.h"
#include "platform/JniHelper.h"
#include "support/JavaVm.h"

using engine::JniHelper;

namespace {

// The variable exists so that the registration runs during static initialization, before the tests
// start. GoogleTest takes ownership of the environment and deletes it.
const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new testsupport::JavaVmEnvironment(
        GLAMZY_TEST_CLASS_PATH, {"-Xcheck:jni"}, testsupport::gameLibraryOnLoad));

// Slashes instead of dots, the form FindClass expects.
constexpr char kServices[] = "com/brivoapps/AdNetworks/AdsHandler";
constexpr char kGameCenter[] = "com/android/googleplayservices/GameCenter";

class ServiceBridges : public ::testing::Test {
protected:
    void SetUp() override { takeCalls(); }
    void TearDown() override {
        // The Java boolean is passed as an int, 0 or 1.
        hostcall::callVoid({kServices, "setThrowing", "(Z)V"}, {0});
        signIn(false, nullptr, nullptr);
    }
    static std::string takeCalls() {
        return hostcall::call({kServices, "takeCalls", "()Ljava/lang/String;"}).text;
    }
    static void signIn(bool signedIn, const char* email, const char* token) {
        JNIEnv* env = JniHelper::getEnv();
        jclass cls = env->FindClass(kGameCenter);
        jmethodID configure =
            env->GetStaticMethodID(cls, "configure", "(ZLjava/lang/String;Ljava/lang/String;)V");
        jstring e = email ? env->NewStringUTF(email) : nullptr;
        jstring t = token ? env->NewStringUTF(token) : nullptr;
        env->CallStaticVoidMethod(cls, configure, static_cast<jboolean>(signedIn), e, t);
        // Null texts never got a reference, so they are skipped.
        for (jobject ref :
             {static_cast<jobject>(e), static_cast<jobject>(t), static_cast<jobject>(cls)})
            if (ref) env->DeleteLocalRef(ref);
    }
};

} // namespace

TEST_F(ServiceBridges, EachCallReachesItsHostMethodWithItsArguments) {
    struct Case {
        std::function<void()> call;
        const char* recorded;
    };
    // The screenshot case records the name without the two sizes. The last case mixes non-ASCII
    // text, an empty argument and a separator inside an argument: the record does not escape, so
    // the empty one shows as "||" and "a|b" looks like two arguments.
    const Case cases[] = {
        {[] { GoogleAnalyticsX::GA_initServices("UA-71830452-3"); },
         "GAStartServices|UA-71830452-3"},
        {[] { GoogleAnalyticsX::GA_sendScreenMeasurement("Home Screen"); },
         "GASendScreenMeasure|Home Screen"},
        {[] { GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "Daily_Bonus"); },
         "GASendEvent|Engagement|Button|Daily_Bonus"},
        {[] {
             BrivoNotificationsX::NN_setupLocalNotifications(
                 "Glamzy", "Collect your daily bonus NOW!", 86460);
         },
         "NN_setupLocalNotifications|Glamzy|Collect your daily bonus NOW!|86460"},
        {[] { RateX::rateApp(""); }, "rateApp|"},
        {[] { ScreenshotX::saveScreenshotToGallery("glamzy", 480, 800); },
         "saveScreenshotToGallery|glamzy"},
        {[] { ViralX::viralShare("Glamzy", "Look at my makeover", "share-1"); },
         "viralShare|Glamzy|Look at my makeover|share-1"},
        {[] { GoogleAnalyticsX::GA_sendEvent("Ünïcode ✓", "", "a|b"); },
         "GASendEvent|Ünïcode ✓||a|b"},
    };
    for (const Case& c : cases) {
        c.call();
        // Taken after each call, so a missing or extra record is blamed on the right case.
        EXPECT_EQ(takeCalls(), c.recorded);
    }
}

TEST_F(ServiceBridges, NetworkStatusIsReturnedAsIs) {
    // The value -5 shows that the bridge neither clamps nor maps what the host returns.
    for (int status : {0, 1, 2, -5}) {
        hostcall::callVoid({kServices, "setNetworkStatus", "(I)V"}, {status});
        EXPECT_EQ(BrivoReachabilityX::ReturnNetworkStatus(), status);
    }
    // Four reads give four lines; setting the status leaves no record.
    EXPECT_EQ(takeCalls(),
              "NetworkIsPresent\nNetworkIsPresent\nNetworkIsPresent\nNetworkIsPresent");
}

TEST_F(ServiceBridges, SignInAnswersAndTheTwoTextBuffers) {
    // Needs a signed-out host with null texts, the state TearDown leaves behind.
    EXPECT_FALSE(GameCenter::isSignedIn());
    // A Java null becomes a single space, not an empty string.
    EXPECT_EQ(GameCenter::getUserEmailAddress(), " ") << "null from the host";
    EXPECT_EQ(GameCenter::getUserGPAuthToken(), " ");

    signIn(true, "kid@example.com", "tok-1");
    EXPECT_TRUE(GameCenter::isSignedIn());
    // Kept as a reference, not a copy, because the address is compared below and the content is
    // expected to change under it. A caller that needs the old text after another call must copy
    // it.
    const std::string& first = GameCenter::getUserEmailAddress();
    EXPECT_EQ(first, "kid@example.com");
    EXPECT_EQ(GameCenter::getUserGPAuthToken(), "tok-1");

    signIn(true, "other@example.com", "");
    const std::string& second = GameCenter::getUserEmailAddress();
    EXPECT_EQ(&first, &second) << "one buffer per operation";
    EXPECT_EQ(first, "other@example.com") << "the next call overwrites the buffer";
    EXPECT_EQ(GameCenter::getUserGPAuthToken(), "") << "an empty text is a text, not null";
}

TEST_F(ServiceBridges, AThrowingHostMethodGivesTheNeutralResultAndLaterCallsWork) {
    signIn(true, "kid@example.com", "tok");
    hostcall::callVoid({kServices, "setThrowing", "(Z)V"}, {1});
    EXPECT_FALSE(GameCenter::isSignedIn());
    // Made while the host throws, so it must leave no record; the final comparison finds just the
    // later, identical event.
    GoogleAnalyticsX::GA_sendEvent("a", "b", "c");
    hostcall::callVoid({kServices, "setNetworkStatus", "(I)V"}, {2});
    // The status was set to 2, so 0 here is the bridge's neutral result. The Java exception must
    // also be cleared inside the bridge, since most JNI functions may not be called while one is
    // pending.
    EXPECT_EQ(BrivoReachabilityX::ReturnNetworkStatus(), 0);
    hostcall::callVoid({kServices, "setThrowing", "(Z)V"}, {0});
    EXPECT_TRUE(GameCenter::isSignedIn());
    GoogleAnalyticsX::GA_sendEvent("a", "b", "c");
    EXPECT_EQ(takeCalls(), "GASendEvent|a|b|c");
}

// Goes from C++ into Java and back into the library's exported native function. If the exported
// name does not match the Java declaration, the JVM throws on the call instead of returning false.
TEST_F(ServiceBridges, CloudDataEntryPointResolvesFromJava) {
    JNIEnv* env = JniHelper::getEnv();
    jclass cls = env->FindClass(kGameCenter);
    jmethodID deliver =
        env->GetStaticMethodID(cls, "deliverCloudData", "(Ljava/lang/String;Ljava/lang/String;)Z");
    jstring library = env->NewStringUTF(GLAMZY_GAME_LIBRARY);
    jstring data = env->NewStringUTF("{\"saved\":true}");
    const jboolean delivered = env->CallStaticBooleanMethod(cls, deliver, library, data);
    const bool threw = env->ExceptionCheck();
    // Printed and cleared so that later JNI calls in this program stay legal.
    if (threw) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    EXPECT_FALSE(threw) << "the native method did not resolve to the exported function";
    EXPECT_TRUE(delivered);
    env->DeleteLocalRef(data);
    env->DeleteLocalRef(library);
    env->DeleteLocalRef(cls);
}
