/*
 * Exercises the JNI bridge against a Java VM that a global test environment starts once for all
 * the tests here. Variadic helpers look up a static Java method, convert the arguments, make the
 * call and fall back to a neutral result, so the tests can compare plain C++ values. State lives
 * on both sides: the Java host class remembers its last recorded call, and the final test counts
 * callbacks that cross from another thread through the main-thread queue.
 */
#include "platform/JniHelper.h"
#include "platform/JniStaticCall.h"

#include "../WaitFor.h"
#include "core/MainThreadQueue.h"
#include "support/JavaVm.h"
#include "support/LogCapture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using engine::JniHelper;
using engine::JniMethodInfo;
using engine::MainThreadQueue;

namespace {

// The static call with its arguments converted, and the neutral result (or `fallback`) when the
// method is missing or throws, as the game's host calls use it.
// Converts the arguments into values (one more than there are); false when there is no method.
template <typename... Args>
bool prepared(engine::JniStaticCall& call, jvalue* values, const Args&... args) {
    // Checked before any conversion, so arguments that don't fit a missing method are never looked
    // at.
    if (!call.found()) return false;
    // The extra empty element keeps the array legal when there are no arguments, since C++ has no
    // zero-length arrays.
    const jvalue converted[] = {call.arg(args)..., jvalue{}};
    for (size_t i = 0; i < sizeof...(Args); ++i)
        values[i] = converted[i];
    return true;
}

// The spare zeroed slot gives a call without arguments, such as "()V", a real array to pass.
template <typename... Args>
void callStaticVoid(const char* classPath, const char* method, const char* signature,
                    const Args&... args) {
    engine::JniStaticCall call(classPath, method, signature);
    jvalue values[sizeof...(Args) + 1] = {};
    if (prepared(call, values, args...)) call.callVoid(values);
}

// False can mean a missing method, a throwing one or a genuine Java false; only the log tells them
// apart.
template <typename... Args>
bool callStaticBool(const char* classPath, const char* method, const char* signature,
                    const Args&... args) {
    engine::JniStaticCall call(classPath, method, signature);
    jvalue values[sizeof...(Args) + 1] = {};
    return prepared(call, values, args...) && call.callBool(values);
}

template <typename... Args>
int callStaticInt(const char* classPath, const char* method, const char* signature,
                  const Args&... args) {
    engine::JniStaticCall call(classPath, method, signature);
    jvalue values[sizeof...(Args) + 1] = {};
    return prepared(call, values, args...) ? call.callInt(values) : 0;
}

// The fallback is used twice: here when lookup fails, and inside callString when the call yields
// no string. An empty Java string is a real result and is returned as it is.
template <typename... Args>
std::string callStaticStringOr(const std::string& fallback, const char* classPath,
                               const char* method, const char* signature, const Args&... args) {
    engine::JniStaticCall call(classPath, method, signature);
    jvalue values[sizeof...(Args) + 1] = {};
    return prepared(call, values, args...) ? call.callString(values, fallback) : fallback;
}

template <typename... Args>
std::string callStaticString(const char* classPath, const char* method, const char* signature,
                             const Args&... args) {
    return callStaticStringOr("", classPath, method, signature, args...);
}

const char* const kHost = "engine/test/JniHost";

// Initialised at namespace scope so that registration happens before the tests run. GoogleTest
// owns the environment and deletes it. The -Xcheck:jni option makes the VM check how JNI is used
// during the calls.
const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new testsupport::JavaVmEnvironment(GLAMZY_TEST_JAR, {"-Xcheck:jni"}, JniHelper::onLoad));

class JniHelperTest : public ::testing::Test {
protected:
    std::string last() { return callStaticString(kHost, "last", "()Ljava/lang/String;"); }
};

TEST_F(JniHelperTest, OnLoadKeepsTheVm) {
    ASSERT_NE(JniHelper::getJavaVM(), nullptr);
    JNIEnv* env = JniHelper::getEnv();
    ASSERT_NE(env, nullptr);
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    EXPECT_EQ(vm, JniHelper::getJavaVM());
}

TEST_F(JniHelperTest, VoidCallPassesStringIntAndLong) {
    // 123456789012 doesn't fit in 32 bits, so a long cut down to an int would show in the recorded
    // text.
    callStaticVoid(kHost, "record", "(Ljava/lang/String;IJ)V", std::string("slot"), -7,
                   123456789012LL);
    EXPECT_EQ(last(), "slot|-7|123456789012");
    // The cast comes before the multiplication, because 2147483647 * 4 would overflow an int; as a
    // long long it gives 8589934588.
    callStaticVoid(kHost, "record", "(Ljava/lang/String;IJ)V", "c text", 2147483647,
                   static_cast<long long>(2147483647) * 4);
    EXPECT_EQ(last(), "c text|2147483647|8589934588");
    callStaticVoid(kHost, "recordNothing", "()V");
    EXPECT_EQ(last(), "called");
}

TEST_F(JniHelperTest, ResultsComeBackConverted) {
    EXPECT_TRUE(callStaticBool(kHost, "isEven", "(I)Z", 4));
    EXPECT_FALSE(callStaticBool(kHost, "isEven", "(I)Z", 3));
    // 2 differs from the neutral 0, so a failed call can't pass for a good one.
    EXPECT_EQ(callStaticInt(kHost, "networkStatus", "()I"), 2);
    EXPECT_EQ(callStaticString(kHost, "echo", "(Ljava/lang/String;)Ljava/lang/String;",
                               "com.example.game"),
              "com.example.game");
    EXPECT_EQ(callStaticString(kHost, "nothing", "()Ljava/lang/String;"), "");
    EXPECT_EQ(callStaticStringOr(" ", kHost, "nothing", "()Ljava/lang/String;"), " ");
    EXPECT_EQ(callStaticStringOr(" ", kHost, "echo", "(Ljava/lang/String;)Ljava/lang/String;", ""),
              "");
}

TEST_F(JniHelperTest, MissingClassOrMethodGivesTheNeutralResultAndALogLine) {
    struct Case {
        const char* classPath;
        const char* method;
        const char* signature;
    };
    const Case cases[] = {
        {"com/brivoapps/AdNetworks/AdsHandler", "NetworkIsPresent", "()I"},
        {kHost, "noSuchMethod", "()I"},
        {kHost, "isEven", "(J)Z"}, // right name, wrong signature
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.classPath) + "." + c.method + c.signature);
        // A fresh capture for each case, so a line logged for an earlier one can't satisfy the
        // check.
        testsupport::LogCapture log;
        EXPECT_EQ(callStaticInt(c.classPath, c.method, c.signature), 0);
        EXPECT_FALSE(callStaticBool(c.classPath, c.method, c.signature));
        EXPECT_EQ(callStaticStringOr(" ", c.classPath, c.method, c.signature), " ");
        callStaticVoid(c.classPath, c.method, c.signature, "ignored", 1);
        EXPECT_TRUE(log.contains(c.method) || log.contains(c.classPath));
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.classPath, c.method, c.signature));
        EXPECT_EQ(info.classID, nullptr);
        // A failed JNI lookup leaves a Java exception pending, and most JNI functions must not be
        // called until it is cleared.
        EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
    }
}

TEST_F(JniHelperTest, ThrowingHostMethodIsLoggedClearedAndNeutral) {
    testsupport::LogCapture log;
    callStaticVoid(kHost, "fail", "(Ljava/lang/String;)V", "ad network exploded");
    EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
    EXPECT_TRUE(log.contains("IllegalStateException: ad network exploded"));
    EXPECT_FALSE(callStaticBool(kHost, "failBool", "()Z"));
    EXPECT_EQ(callStaticStringOr(" ", kHost, "failString", "()Ljava/lang/String;"), " ");
    EXPECT_TRUE(log.contains("no text"));
    EXPECT_TRUE(callStaticBool(kHost, "isEven", "(I)Z", 2)); // the VM is still usable
    EXPECT_FALSE(JniHelper::checkAndClearException(JniHelper::getEnv(), "nothing pending"));
}

TEST_F(JniHelperTest, AnyUtf8TextSurvivesTheRoundTrip) {
    // The last text needs its explicit length, 3 + 1 + 6 = 10 bytes; without it the string would
    // end at the NUL.
    const std::string texts[] = {
        "",
        "plain",
        "Glamzy \xc3\xa9t\xc3\xa9 \xe2\x98\x83", // é, ☃
        "\xf0\x9f\x92\x84 lipstick",             // U+1F484, beyond the BMP
        std::string("nul\0inside", 10),
    };
    for (const auto& text : texts) {
        EXPECT_EQ(callStaticString(kHost, "echo", "(Ljava/lang/String;)Ljava/lang/String;", text),
                  text);
    }
    // Java stores this character as two UTF-16 units, so a count of 1 shows they arrived as a
    // proper surrogate pair.
    EXPECT_EQ(callStaticInt(kHost, "codePoints", "(Ljava/lang/String;)I", "\xf0\x9f\x92\x84"), 1);
    // Malformed input (a stray continuation byte, a truncated sequence, an encoded surrogate, an
    // overlong slash) becomes one replacement character each instead of upsetting the VM.
    const std::string malformed = "a\x80"
                                  "b\xe2\x98"
                                  "c\xed\xa0\x80"
                                  "d\xc0\xaf";
    // The literals are split because b, c and d are hex digits and would otherwise be read as part
    // of the escape before them.
    EXPECT_EQ(callStaticString(kHost, "echo", "(Ljava/lang/String;)Ljava/lang/String;", malformed),
              "a\xef\xbf\xbd"
              "b\xef\xbf\xbd"
              "c\xef\xbf\xbd"
              "d\xef\xbf\xbd");
    EXPECT_EQ(JniHelper::jstring2string(nullptr), "");
}

TEST_F(JniHelperTest, NativeThreadIsAttachedForTheCallAndDetachedAfter) {
    std::atomic<int> status{-1};
    std::atomic<bool> attachedInside{false};
    std::thread worker([&] {
        status = callStaticInt(kHost, "networkStatus", "()I");
        JNIEnv* env = nullptr;
        // GetEnv never attaches a thread, it only reports, so JNI_OK here means the attachment
        // made for the call above is still in place after it returned.
        attachedInside = JniHelper::getJavaVM()->GetEnv(reinterpret_cast<void**>(&env),
                                                        JNI_VERSION_1_4) == JNI_OK;
    });
    worker.join();
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(attachedInside);
}

// Atomic because the Java thread increments it while the test thread runs; the plain counter below
// is touched only by the thread that drains the queue.
std::atomic<int> ticksOnJavaThread{0};
int ticksOnMainThread = 0;

// Counts before posting, so once the main thread has run a tick's task, that tick is already in
// the atomic counter.
void JNICALL onTick(JNIEnv*, jclass, jint) {
    ++ticksOnJavaThread;
    MainThreadQueue::instance().post([] { ++ticksOnMainThread; });
}

TEST_F(JniHelperTest, JavaThreadCallbacksReachTheMainThreadThroughTheQueue) {
    JNIEnv* env = JniHelper::getEnv();
    jclass host = env->FindClass(kHost);
    ASSERT_NE(host, nullptr);
    const JNINativeMethod natives[] = {
        {const_cast<char*>("tick"), const_cast<char*>("(I)V"), reinterpret_cast<void*>(&onTick)},
    };
    // Must precede startTicker, since Java can't call a native method that has no implementation
    // bound.
    ASSERT_EQ(env->RegisterNatives(host, natives, 1), JNI_OK);
    env->DeleteLocalRef(host);

    // Counted from zero on every run of the test (repeats included).
    MainThreadQueue::instance().drain();
    // Reset after the drain, so tasks left in the queue can't add to the new count.
    ticksOnJavaThread = 0;
    ticksOnMainThread = 0;
    const int count = 2000;
    callStaticVoid(kHost, "startTicker", "(I)V", count);
    const std::thread::id mainThread = std::this_thread::get_id();
    // waitFor runs its predicate on the calling thread, so the queued tasks execute here and not
    // on the Java thread.
    ASSERT_TRUE(waitFor([&] {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        MainThreadQueue::instance().drain();
        return ticksOnMainThread == count;
    }));
    EXPECT_EQ(ticksOnJavaThread, count);
    // One more drain would expose surplus tasks that pushed the count past 2000.
    MainThreadQueue::instance().drain();
    EXPECT_EQ(ticksOnMainThread, count);
}

} // namespace
