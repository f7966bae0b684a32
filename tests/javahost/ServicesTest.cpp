/*
 * Drives the host's Java service classes through JNI and checks three things: what a call returns,
 * which callbacks come back to the library, and what the trace file records. A test sets the host
 * up with `configure`, makes static calls, and moves the game clock by hand where an answer is due
 * later. Callbacks land in the shared `Callbacks` record along with the thread they came on, which
 * tells immediate answers from deferred ones. The VM and the bound natives are shared by the whole
 * process, so the fixture resets host, clock and record around each test, and a test that rebinds
 * natives must undo it.
 */
#include "JavaHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

using namespace javahost;

namespace {

const char* const ADS = "com/brivoapps/AdNetworks/AdsHandler";
const char* const GC = "com/android/googleplayservices/GameCenter";

class Services : public ::testing::Test {
protected:
    void SetUp() override {
        Callbacks::clear();
        dir_ = makeTempDir();
        setGameSeconds(5.0);
    }
    void TearDown() override {
        // The host goes down before its data directory is deleted. The `error_code` overload keeps
        // a failed delete from throwing out of the teardown.
        shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string dir_;
};

TEST_F(Services, NetworkIsPresentAnswersTwoOnlyWithABackend) {
    const struct {
        const char* backendUrl;
        long long status;
    } cases[] = {{nullptr, 0}, {"", 0}, {"http://127.0.0.1:8080/api", 2}};
    // The rows follow each other without a shutdown, so a later `configure` has to replace the
    // backend of the earlier one. A null and an empty address both count as no backend.
    for (const auto& c : cases) {
        configure(dir_.c_str(), c.backendUrl, nullptr, nullptr);
        EXPECT_EQ(callStatic(ADS, "NetworkIsPresent", "()I", {}), c.status)
            << (c.backendUrl ? c.backendUrl : "(null)");
    }
}

// The null flags keep a Java null apart from an empty string, which the texts alone could not
// show.
struct Account {
    bool signedIn;
    std::string email, token;
    bool emailNull, tokenNull;
};

Account account() {
    Account a;
    a.signedIn = callStatic(GC, "isSignedIn", "()Z", {}) == 1;
    callStatic(GC, "getUserEmailAddress", "()Ljava/lang/String;", {}, &a.email, &a.emailNull);
    callStatic(GC, "getUserGPAuthToken", "()Ljava/lang/String;", {}, &a.token, &a.tokenNull);
    return a;
}

TEST_F(Services, SignInAnswersAfterStartAndOnlyThenReportsTheAccount) {
    const struct {
        const char* setting;
        const char* status;
        const char* email; // nullptr: not signed in, both texts null
        const char* token;
    } cases[] = {
        {"kid@example.com:tok:42", "signInStatus(0)", "kid@example.com", "tok:42"},
        {nullptr, "signInStatus(1)", nullptr, nullptr},
        {"no-colon", "signInStatus(1)", nullptr, nullptr},
        {":token-only", "signInStatus(1)", nullptr, nullptr},
        {"mail@only:", "signInStatus(1)", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(null)");
        // Several rows in a row expect the same status, so without the clear `waitFor` would
        // accept the answer of the row before.
        Callbacks::clear();
        // The row before left the clock at 5.5; it goes back so that the answer is again still
        // ahead.
        setGameSeconds(5.0);
        configure(dir_.c_str(), nullptr, c.setting, nullptr);
        // The game clock has not moved: no answer yet, so nobody is signed in.
        EXPECT_FALSE(account().signedIn);
        setGameSeconds(5.5);
        ASSERT_TRUE(Callbacks::waitFor(c.status));
        // The answer arrives on another thread than the one that set the clock, which is why the
        // test waits for it.
        EXPECT_NE(Callbacks::all().front().thread, std::this_thread::get_id());
        Account a = account();
        EXPECT_EQ(a.signedIn, c.email != nullptr);
        EXPECT_EQ(a.emailNull, c.email == nullptr);
        EXPECT_EQ(a.tokenNull, c.token == nullptr);
        if (c.email) {
            EXPECT_EQ(a.email, c.email);
            EXPECT_EQ(a.token, c.token);
        }
        shutdown();
    }
}

// The trace is opened before `configure` so that it covers the whole sign-in. The account is also
// read before the search, so the getters' own calls are covered too.
TEST_F(Services, AccountSecretsStayOutOfTheTrace) {
    TraceFile trace;
    configure(dir_.c_str(), nullptr, "kid@example.com:secret-token", nullptr);
    setGameSeconds(6.0);
    ASSERT_TRUE(Callbacks::waitFor("signInStatus(0)"));
    ASSERT_EQ(account().email, "kid@example.com");
    EXPECT_EQ(trace.text().find("kid@example.com"), std::string::npos);
    EXPECT_EQ(trace.text().find("secret-token"), std::string::npos);
}

TEST_F(Services, InstalledAppsComeFromTheAdsFileAndAreReportedBackAtOnce) {
    std::string ads = dir_ + "/ads.txt";
    writeFile(ads, "installed com.example.fun\n");
    configure(dir_.c_str(), nullptr, nullptr, ads.c_str());
    const struct {
        const char* package;
        long long installed;
        const char* callback;
    } cases[] = {{"com.example.fun", 1, "checkApplicationInstalled(1)"},
                 {"com.example.other", 0, "checkApplicationInstalled(0)"}};
    for (const auto& c : cases) {
        Callbacks::clear();
        EXPECT_EQ(
            callStatic(ADS, "isApplicationInstalled", "(Ljava/lang/String;)Z", {Arg::s(c.package)}),
            c.installed);
        // Synchronous, on the calling (game) thread.
        ASSERT_EQ(Callbacks::all().size(), 1u);
        EXPECT_EQ(Callbacks::all()[0].call, c.callback);
        EXPECT_EQ(Callbacks::all()[0].thread, std::this_thread::get_id());
    }
}

// The whole list's check: one answer per package from the same lines, one trace line, and one
// report back (1: some package is installed).
TEST_F(Services, AListOfPackagesIsCheckedInOneCall) {
    TraceFile trace;
    std::string ads = dir_ + "/ads.txt";
    writeFile(ads, "installed com.example.fun\n");
    configure(dir_.c_str(), nullptr, nullptr, ads.c_str());
    JNIEnv* e = env();
    jclass handler = findClass(ADS);
    // `Arg` has no array kind, so this call goes through JNI directly instead of `callStatic`.
    jmethodID check =
        e->GetStaticMethodID(handler, "areApplicationsInstalled", "([Ljava/lang/String;)[Z");
    ASSERT_NE(check, nullptr);
    const char* packages[] = {"com.example.other", "com.example.fun", "com.example.third"};
    jobjectArray list = e->NewObjectArray(3, e->FindClass("java/lang/String"), nullptr);
    for (jsize i = 0; i < 3; ++i)
        e->SetObjectArrayElement(list, i, e->NewStringUTF(packages[i]));
    Callbacks::clear();
    auto answers = static_cast<jbooleanArray>(e->CallStaticObjectMethod(handler, check, list));
    // A pending Java exception must be ruled out first, since most JNI functions may not be called
    // while one is set.
    ASSERT_FALSE(e->ExceptionCheck());
    ASSERT_NE(answers, nullptr);
    ASSERT_EQ(e->GetArrayLength(answers), 3);
    jboolean got[3] = {};
    e->GetBooleanArrayRegion(answers, 0, 3, got);
    EXPECT_EQ(got[0], JNI_FALSE);
    EXPECT_EQ(got[1], JNI_TRUE);
    EXPECT_EQ(got[2], JNI_FALSE);
    ASSERT_EQ(Callbacks::all().size(), 1u);
    EXPECT_EQ(Callbacks::all()[0].call, "checkApplicationInstalled(1)");
    size_t traced = 0;
    for (json_t* line : trace.lines())
        traced += std::string(json_string_value(json_object_get(line, "method"))) ==
                  "areApplicationsInstalled";
    EXPECT_EQ(traced, 1u);
    EXPECT_NE(trace.text().find(R"("args": ["com.example.other", "com.example.fun", )"
                                R"("com.example.third"], "result": 1)"),
              std::string::npos)
        << trace.text();
}

TEST_F(Services, CallbackWithoutALibraryIsTracedAndDropped) {
    TraceFile trace;
    configure(dir_.c_str(), nullptr, nullptr, nullptr);
    JNIEnv* e = env();
    // With its natives unregistered, the handler's callback has nothing to call.
    e->UnregisterNatives(findClass(ADS));
    long long installed = callStatic(ADS, "isApplicationInstalled", "(Ljava/lang/String;)Z",
                                     {Arg::s("com.example.fun")});
    // Bound again before anything is checked, because later tests use the same class in the same
    // VM.
    bindNatives(e);
    EXPECT_EQ(installed, 0);
    EXPECT_TRUE(Callbacks::all().empty());
    EXPECT_NE(
        trace.text().find(R"("kind": "event", "class": "com/brivoapps/AdNetworks/AdsHandler", )"
                          R"("method": "callbackUnbound", "args": ["checkApplicationInstalled"])"),
        std::string::npos)
        << trace.text();
}

// Filled on the simulator's thread and read without a lock or a wait, so the tests rely on the
// clock step finishing its due work before it returns.
std::vector<std::string> savedPaths;
std::vector<std::thread::id> savedOn;

jboolean JNICALL saveScreenshot(JNIEnv* e, jclass, jstring path) {
    const char* chars = e->GetStringUTFChars(path, nullptr);
    savedPaths.push_back(chars);
    savedOn.push_back(std::this_thread::get_id());
    e->ReleaseStringUTFChars(path, chars);
    return JNI_TRUE;
}

// Flattens each event line to its method and arguments joined by spaces, such as
// "screenshotFailed", the path and "disk full"; lines of other kinds are skipped.
std::vector<std::string> screenshotEvents(TraceFile& trace) {
    std::vector<std::string> out;
    for (json_t* line : trace.lines()) {
        if (std::string(json_string_value(json_object_get(line, "kind"))) != "event") continue;
        std::string event = json_string_value(json_object_get(line, "method"));
        json_t* args = json_object_get(line, "args");
        for (size_t i = 0; i < json_array_size(args); ++i)
            event += std::string(" ") + json_string_value(json_array_get(args, i));
        out.push_back(event);
    }
    return out;
}

// The simulator's work due now runs (the clock stays where it is).
void runWorkDueNow() {
    // Setting the clock to the value it already has, such as 5.0 from `SetUp`, still counts as a
    // step.
    JNIEnv* e = env();
    jclass trace = findClass("org/glamzy/host/Trace");
    setGameSeconds(e->GetStaticDoubleField(trace, e->GetStaticFieldID(trace, "gameSeconds", "D")));
}

// The game's call returns at once; the save runs on the simulator's thread at the next clock
// step, and the trace says "saved" only when the C++ host reports the file written.
TEST_F(Services, ScreenshotGoesToTheGalleryThroughTheHostNative) {
    TraceFile trace;
    configure(dir_.c_str(), nullptr, nullptr, nullptr);
    JNIEnv* e = env();
    jclass host = findClass("org/glamzy/host/DesktopHost");
    JNINativeMethod native{const_cast<char*>("nativeSaveScreenshot"),
                           const_cast<char*>("(Ljava/lang/String;)Z"),
                           reinterpret_cast<void*>(saveScreenshot)};
    ASSERT_EQ(e->RegisterNatives(host, &native, 1), JNI_OK);
    savedPaths.clear();
    savedOn.clear();
    // Numbers count up per prefix, so the repeated "glamzy" gets 1 and 2 and the third prefix
    // starts at 1. Both dots and the slash of "../x" become underscores, which keeps the file
    // inside the gallery.
    for (const char* prefix : {"glamzy", "glamzy", "../x"})
        callStatic(ADS, "saveScreenshotToGallery", "(Ljava/lang/String;)V", {Arg::s(prefix)});
    EXPECT_TRUE(savedPaths.empty()) << "the game's call waited for the save";
    runWorkDueNow();
    // Removed again because the VM outlives this test and the next one needs the native to be
    // absent.
    e->UnregisterNatives(host);
    const std::string gallery = dir_ + "/gallery/";
    const std::vector<std::string> expected = {gallery + "glamzy-1.png", gallery + "glamzy-2.png",
                                               gallery + "___x-1.png"};
    EXPECT_EQ(savedPaths, expected);
    for (const std::thread::id on : savedOn)
        EXPECT_NE(on, std::this_thread::get_id()) << "saved on the game's thread";
    // The native has returned true by now, yet that alone produces no event.
    EXPECT_TRUE(screenshotEvents(trace).empty()) << "reported before it was written";
    const char* done = "(Ljava/lang/String;Ljava/lang/String;)V";
    // A null second argument means written; a text is the reason for failure. The second path is
    // never reported, so it must not show up among the events.
    callStatic("org/glamzy/host/DesktopHost", "screenshotDone", done,
               {Arg::s(expected[0]), Arg::null()});
    callStatic("org/glamzy/host/DesktopHost", "screenshotDone", done,
               {Arg::s(expected[2]), Arg::s("disk full")});
    EXPECT_EQ(screenshotEvents(trace),
              (std::vector<std::string>{"screenshotSaved " + expected[0],
                                        "screenshotFailed " + expected[2] + " disk full"}));
}

TEST_F(Services, ScreenshotWithoutTheHostNativeIsOnlyTraced) {
    TraceFile trace;
    configure(dir_.c_str(), nullptr, nullptr, nullptr);
    callStatic(ADS, "saveScreenshotToGallery", "(Ljava/lang/String;)V", {Arg::s("glamzy")});
    // Even without the native, the outcome is traced only at the clock step, and the gallery
    // directory is still created.
    runWorkDueNow();
    EXPECT_EQ(screenshotEvents(trace), (std::vector<std::string>{"screenshotUnavailable " + dir_ +
                                                                 "/gallery/glamzy-1.png"}));
    EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/gallery"));
}

} // namespace
