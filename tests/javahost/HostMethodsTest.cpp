/*
 * Calls the Java host classes through JNI and checks that their static methods exist with exact
 * signatures and that calls are written to the trace. One table serves both checks: the lookups
 * use its signatures, and the trace test passes its sample arguments and expects the same values
 * back as JSON. Java and C++ lines go to one file, so further tests cover escaping, order and
 * several threads writing at once. The game clock that stamps the lines is shared state.
 */
#include "JavaHost.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>

using namespace javahost;

namespace {

const char* const ADS = "com/brivoapps/AdNetworks/AdsHandler";
const char* const GC = "com/android/googleplayservices/GameCenter";
const char* const CB = "com/brivoapps/AdNetworks/ChartboostBridge";
const char* const ACTIVITY = "org/glamzy/engine/EngineActivity";

// The sample serves twice, as the arguments of the call and as the expected trace, so it must
// match the signature in count and type.
struct HostMethod {
    const char* cls;
    const char* name;
    const char* signature;
    std::vector<Arg> sample; // what the trace line must show as "args"
    // A credential is never written out: the trace shows this in its place.
    const char* tracedAs = nullptr;
};

// Every static method the game library looks up, with the exact JNI signature it uses.
const std::vector<HostMethod>& gameFacingMethods() {
    // Built on first use and shared by the tests that walk it. A new entry is both looked up and
    // really called.
    static const std::vector<HostMethod> table = {
        // Ad networks.
        {ADS, "adcolonyInitialize", "(Ljava/lang/String;)V", {Arg::s("app123")}},
        {ADS, "adMobPresentInterstaial", "()V", {}},
        {ADS, "adMobInitializeBanner", "(Ljava/lang/String;)V", {Arg::s("a14f00d")}},
        {ADS, "adMobHideBanner", "()V", {}},
        {ADS, "startAirPushSmartAds", "()V", {}},
        {ADS, "initAppNextInterstitial", "()V", {}},
        {ADS, "showAppNextInterstitial", "()V", {}},
        {ADS, "flurryAdsInitializeAds", "()V", {}},
        {ADS, "flurryAdsFetchAdsForSpace", "(Ljava/lang/String;)V", {Arg::s("VIDEO_AD_SPACE")}},
        {ADS, "flurryAdsDisplayAdsForSpace", "(Ljava/lang/String;)V", {Arg::s("VIDEO_AD_SPACE")}},
        {ADS, "initHZInterstitial", "(Ljava/lang/String;I)V", {Arg::s("main_menu"), Arg::i(-7)}},
        {ADS, "showHZInterstitial", "(Ljava/lang/String;)V", {Arg::s("main_menu")}},
        {ADS, "initHZIncentivizedAd", "()V", {}},
        {ADS, "showHZIncentivizedAd", "()V", {}},
        // A slot beyond 32 bits must arrive whole.
        {ADS,
         "IM_InitInterstitial",
         "(Ljava/lang/String;J)V",
         {Arg::s("im"), Arg::l(8589934597LL)}},
        {ADS, "IM_InitBanner", "(Ljava/lang/String;J)V", {Arg::s("im"), Arg::l(123456789)}},
        {ADS, "startLeadBoltServices", "(Ljava/lang/String;)V", {Arg::s("123456789")}},
        {ADS, "hideLeadBoltBannerAd", "()V", {}},
        {ADS, "showMobileCoreInterstitial", "()V", {}},
        {ADS, "initializePHInterstial", "(Ljava/lang/String;)V", {Arg::s("main_menu")}},
        {ADS, "initStartAppInterstitial", "()V", {}},
        {ADS, "showStartAppInterstitial", "()V", {}},
        {ADS, "initializeVungle", "(Ljava/lang/String;)V", {Arg::s("vungle")}},
        {ADS, "playVungleAd", "()V", {}},
        {ADS, "playIncentivizedVungleAd", "()V", {}},
        {ADS, "isApplicationInstalled", "(Ljava/lang/String;)Z", {Arg::s("com.example.game")}},
        // Services.
        {ADS, "GAStartServices", "(Ljava/lang/String;)V", {Arg::s("UA-1")}},
        {ADS, "GASendScreenMeasure", "(Ljava/lang/String;)V", {Arg::s("Home Screen")}},
        {ADS,
         "GASendEvent",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {Arg::s("Engagement"), Arg::s("Button"), Arg::s("Home")}},
        {ADS,
         "NN_setupLocalNotifications",
         "(Ljava/lang/String;Ljava/lang/String;I)V",
         {Arg::s("Glamzy"), Arg::s("Collect your daily bonus NOW!"), Arg::i(86460)}},
        {ADS, "NetworkIsPresent", "()I", {}},
        {ADS, "rateApp", "(Ljava/lang/String;)V", {Arg::s("")}},
        {ADS, "saveScreenshotToGallery", "(Ljava/lang/String;)V", {Arg::s("glamzy")}},
        {ADS,
         "viralShare",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {Arg::s("Glamzy"), Arg::s("Look at my makeover"), Arg::null()}},
        {GC, "isSignedIn", "()Z", {}},
        {GC, "getUserEmailAddress", "()Ljava/lang/String;", {}},
        {GC, "getUserGPAuthToken", "()Ljava/lang/String;", {}},
        {ACTIVITY, "openURL", "(Ljava/lang/String;)V", {Arg::s("market://details?id=a.b")}},
        // The Chartboost bridge the ad layer codes against.
        {CB, "setAppId", "(Ljava/lang/String;)V", {Arg::s("0123456789abcdef01234567")}},
        {CB,
         "setAppSignature",
         "(Ljava/lang/String;)V",
         {Arg::s("3e9a1c7f5b")},
         "<10 characters hidden>"},
        {CB, "startSession", "()V", {}},
        {CB, "cacheInterstitial", "(Ljava/lang/String;)V", {Arg::s("cb_rev_loop")}},
        {CB, "showInterstitial", "(Ljava/lang/String;)V", {Arg::s("cb_end_loop")}},
        {CB, "cacheMoreApps", "()V", {}},
        {CB, "showMoreApps", "()V", {}},
    };
    return table;
}

json_t* toJson(const Arg& a) {
    switch (a.kind) {
    case Arg::Int:
    case Arg::Long:
        // Both widths share one field. The sample slot 8589934597 is 2 times 2^32 plus 5, so a
        // value cut to 32 bits on the way would be traced as 5 and fail the comparison.
        return json_integer(a.number);
    case Arg::Text:
        return json_string(a.text.c_str());
    case Arg::Null:
        break;
    }
    return json_null();
}

// Used in failure messages. json_dumps returns null for a missing value, which becomes empty text
// here.
std::string dump(const json_t* j) {
    char* text = json_dumps(j, JSON_COMPACT | JSON_ENCODE_ANY);
    std::string out = text ? text : "";
    free(text);
    return out;
}

class HostMethods : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = makeTempDir();
        // Far from any simulated answer: nothing but the calls themselves reaches the trace.
        setGameSeconds(12.25);
        configure(dir_.c_str(), nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string dir_;
};

TEST(HostSignatures, EveryMethodTheGameCallsExistsAsStaticWithItsSignature) {
    JNIEnv* e = env();
    for (const HostMethod& m : gameFacingMethods()) {
        jclass c = findClass(m.cls);
        // A missing class ends the test, because the lookup below can't take a null class; a
        // missing method is recorded and the walk goes on.
        ASSERT_NE(c, nullptr) << m.cls;
        EXPECT_NE(e->GetStaticMethodID(c, m.name, m.signature), nullptr)
            << m.cls << "." << m.name << m.signature;
        // A failed lookup leaves NoSuchMethodError pending, and most JNI functions must not be
        // called in that state. Clearing it lets the next entry be checked.
        e->ExceptionClear();
    }
}

TEST(HostSignatures, DesktopHostAndTraceOfferWhatTheCppHostCalls) {
    const HostMethod api[] = {
        {"org/glamzy/host/DesktopHost",
         "configure",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {}},
        {"org/glamzy/host/DesktopHost", "loadLibrary", "(Ljava/lang/String;)Z", {}},
        {"org/glamzy/host/DesktopHost", "shutdown", "()V", {}},
        {"org/glamzy/host/Trace", "open", "(Ljava/lang/String;)Z", {}},
        {"org/glamzy/host/Trace", "close", "()V", {}},
        {"org/glamzy/host/Trace", "write", "(Ljava/lang/String;)V", {}},
        {"org/glamzy/host/Trace", "setGameSeconds", "(D)V", {}},
    };
    JNIEnv* e = env();
    for (const HostMethod& m : api) {
        EXPECT_NE(e->GetStaticMethodID(findClass(m.cls), m.name, m.signature), nullptr)
            << m.cls << "." << m.name << m.signature;
        e->ExceptionClear();
    }
    jclass trace = findClass("org/glamzy/host/Trace");
    EXPECT_NE(e->GetStaticFieldID(trace, "gameSeconds", "D"), nullptr);
    e->ExceptionClear();
}

TEST(HostSignatures, MissingLibraryIsReportedNotThrown) {
    long long loaded = callStatic("org/glamzy/host/DesktopHost", "loadLibrary",
                                  "(Ljava/lang/String;)Z", {Arg::s("/nonexistent/libglamzy.so")});
    EXPECT_EQ(loaded, 0);
}

TEST_F(HostMethods, EachCallWritesOneHostLineWithItsArgumentsAndTheGameTime) {
    TraceFile trace;
    for (const HostMethod& m : gameFacingMethods()) {
        // A call is allowed more than one line, so the test notes the count first and then reads
        // the line at that index, the first one the call added.
        size_t before = trace.lines().size();
        callStatic(m.cls, m.name, m.signature, m.sample);
        std::vector<json_t*> lines = trace.lines();
        ASSERT_GT(lines.size(), before) << m.name << " wrote nothing";
        json_t* line = lines[before];
        EXPECT_STREQ(json_string_value(json_object_get(line, "kind")), "host") << m.name;
        EXPECT_STREQ(json_string_value(json_object_get(line, "class")), m.cls) << m.name;
        EXPECT_STREQ(json_string_value(json_object_get(line, "method")), m.name);
        // 12.25 is exact in binary, so it survives being written as decimal text and read back.
        EXPECT_DOUBLE_EQ(json_number_value(json_object_get(line, "t")), 12.25) << m.name;
        json_t* expected = json_array();
        // tracedAs replaces the whole argument list by one text, so it suits methods with a single
        // argument. The ten characters given to setAppSignature must show up as "<10 characters
        // hidden>".
        if (m.tracedAs) {
            json_array_append_new(expected, json_string(m.tracedAs));
        } else {
            for (const Arg& a : m.sample)
                json_array_append_new(expected, toJson(a));
        }
        // Compares order, length and JSON type as well: Arg::null() must come out as a JSON null
        // and not as empty text.
        EXPECT_TRUE(json_equal(json_object_get(line, "args"), expected))
            << m.name << ": " << dump(json_object_get(line, "args")) << " vs " << dump(expected);
        json_decref(expected);
    }
}

TEST_F(HostMethods, TextsAreEscapedSoEveryLineStaysJson) {
    struct Case {
        std::u16string text;
        const char* utf8; // what a JSON reader must read back
    };
    // U+1F600 is two UTF-16 units, d83d de00, and must be read back as the four UTF-8 bytes f0 9f
    // 98 80.
    const Case cases[] = {
        {u"say \"hi\"", "say \"hi\""},
        {u"back\\slash", "back\\slash"},
        {u"line\nbreak\ttab\r", "line\nbreak\ttab\r"},
        {u"ctrl\x01\x1f", "ctrl\x01\x1f"},
        {u"Glamzy \u00e9t\u00e9 \u2028", "Glamzy \xc3\xa9t\xc3\xa9 \xe2\x80\xa8"},
        {u"smile \U0001F600", "smile \xf0\x9f\x98\x80"},
    };
    TraceFile trace;
    JNIEnv* e = env();
    jclass ads = findClass(ADS);
    jmethodID screen = e->GetStaticMethodID(ads, "GASendScreenMeasure", "(Ljava/lang/String;)V");
    for (const Case& c : cases) {
        // NewString takes UTF-16 units and a length. NewStringUTF would expect modified UTF-8, in
        // which U+1F600 takes six bytes and not four.
        jstring s = e->NewString(reinterpret_cast<const jchar*>(c.text.data()),
                                 static_cast<jsize>(c.text.size()));
        e->CallStaticVoidMethod(ads, screen, s);
        e->DeleteLocalRef(s);
    }
    std::vector<json_t*> lines = trace.lines();
    // A line break left unescaped in the third text would split its line. The loop below indexes
    // cases by line, so a wrong count has to stop here.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < lines.size(); ++i) {
        json_t* arg = json_array_get(json_object_get(lines[i], "args"), 0);
        EXPECT_STREQ(json_string_value(arg), cases[i].utf8) << "case " << i;
    }
}

TEST_F(HostMethods, LoneSurrogateIsWrittenAsAnEscapeNotAsBrokenUtf8) {
    TraceFile trace;
    // d800 opens a surrogate pair that 'b' does not complete, so the text has no valid UTF-8 form.
    const jchar broken[] = {'a', 0xd800, 'b'};
    JNIEnv* e = env();
    jstring s = e->NewString(broken, 3);
    jclass ads = findClass(ADS);
    e->CallStaticVoidMethod(
        ads, e->GetStaticMethodID(ads, "GASendScreenMeasure", "(Ljava/lang/String;)V"), s);
    e->DeleteLocalRef(s);
    // Searches the raw text because jansson refuses an unpaired surrogate escape when parsing. The
    // match also depends on the space after the colon.
    EXPECT_NE(trace.text().find(R"("args": ["a\ud800b"])"), std::string::npos) << trace.text();
}

TEST_F(HostMethods, CppLinesAndJavaLinesShareTheFileInOrder) {
    TraceFile trace;
    // write is handed a finished JSON line, while openURL has its line built by the Java side; it
    // must land between the two frames.
    callStatic("org/glamzy/host/Trace", "write", "(Ljava/lang/String;)V",
               {Arg::s(R"({"t": 1, "kind": "frame"})")});
    callStatic(ACTIVITY, "openURL", "(Ljava/lang/String;)V", {Arg::s("https://example.org")});
    callStatic("org/glamzy/host/Trace", "write", "(Ljava/lang/String;)V",
               {Arg::s(R"({"t": 2, "kind": "frame"})")});
    std::vector<json_t*> lines = trace.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_STREQ(json_string_value(json_object_get(lines[0], "kind")), "frame");
    EXPECT_STREQ(json_string_value(json_object_get(lines[1], "method")), "openURL");
    EXPECT_EQ(json_integer_value(json_object_get(lines[2], "t")), 2);
}

TEST_F(HostMethods, ConcurrentWritersNeverInterleaveWithinALine) {
    TraceFile trace;
    JavaVM* vm = nullptr;
    env()->GetJavaVM(&vm);
    jclass traceClass = findClass("org/glamzy/host/Trace");
    const int threads = 4, perThread = 200;
    std::vector<std::thread> writers;
    for (int w = 0; w < threads; ++w) {
        writers.emplace_back([=] {
            JNIEnv* e = nullptr;
            // A JNIEnv belongs to one thread, so each writer attaches itself to the VM and can't
            // use the test's pointer. The JavaVM pointer may be shared.
            vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr);
            jmethodID write = e->GetStaticMethodID(traceClass, "write", "(Ljava/lang/String;)V");
            // Each writer pads with its own letter, a to d. Long lines give overlapping writes a
            // better chance to show.
            std::string padding(300, 'a' + w);
            for (int i = 0; i < perThread; ++i) {
                std::string line =
                    R"({"writer": )" + std::to_string(w) + R"(, "pad": ")" + padding + R"("})";
                jstring s = e->NewStringUTF(line.c_str());
                e->CallStaticVoidMethod(traceClass, write, s);
                // In an attached native thread local references last until it detaches, so without
                // this 200 strings would pile up.
                e->DeleteLocalRef(s);
            }
            vm->DetachCurrentThread();
        });
    }
    for (std::thread& t : writers)
        t.join();
    // 4 times 200 gives 800 lines. The writers are joined first, so no write is still under way
    // when they are counted.
    EXPECT_EQ(trace.lines().size(), static_cast<size_t>(threads * perThread));
}

// JSON has no form for NaN, so the trace must put some number in its place; the test doesn't fix
// which.
TEST(TraceTime, UnusableGameTimeStillGivesAJsonNumber) {
    TraceFile trace;
    setGameSeconds(std::nan(""));
    callStatic(ADS, "GASendScreenMeasure", "(Ljava/lang/String;)V", {Arg::s("x")});
    // Puts the shared clock back to a usable time so that later tests don't inherit NaN. It has to
    // follow the call, which must still see NaN.
    setGameSeconds(0.0);
    std::vector<json_t*> lines = trace.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(json_is_number(json_object_get(lines[0], "t")));
}

} // namespace
