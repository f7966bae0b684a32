#include "JavaHost.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "support/JavaVm.h"

namespace javahost {
namespace {

std::mutex callbackMutex;
std::condition_variable callbackArrived;
// Keeps growing until Callbacks::clear(), so an equal text left from earlier would satisfy a later
// waitFor() at once.
std::vector<Callback> received;

// A null reference becomes the text "null", so a callback without a placement is recorded as
// "interstitialFailedToLoad(8,null)".
std::string utf(JNIEnv* e, jstring s) {
    if (!s) return "null";
    const char* chars = e->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    e->ReleaseStringUTFChars(s, chars);
    return out;
}

void JNICALL interstitialFailed(JNIEnv* e, jclass, jint id, jstring placement) {
    Callbacks::record("interstitialFailedToLoad(" + std::to_string(id) + "," + utf(e, placement) +
                      ")");
}
void JNICALL bannerFailed(JNIEnv*, jclass, jint id) {
    Callbacks::record("bannerFailedToLoad(" + std::to_string(id) + ")");
}
void JNICALL bannerLoaded(JNIEnv*, jclass, jint id) {
    Callbacks::record("bannerLoaded(" + std::to_string(id) + ")");
}
void JNICALL rewardUser(JNIEnv*, jclass) {
    Callbacks::record("rewardUser()");
}
void JNICALL messageBox(JNIEnv* e, jclass, jstring title, jstring message) {
    Callbacks::record("showNativeMessageBox(" + utf(e, title) + "," + utf(e, message) + ")");
}
void JNICALL signInStatus(JNIEnv*, jclass, jint status) {
    Callbacks::record("signInStatus(" + std::to_string(status) + ")");
}
void JNICALL appInstalled(JNIEnv*, jclass, jint installed) {
    Callbacks::record("checkApplicationInstalled(" + std::to_string(installed) + ")");
}
void JNICALL cloudData(JNIEnv* e, jclass, jint key, jstring data) {
    Callbacks::record("cloudDataReceived(" + std::to_string(key) + "," + utf(e, data) + ")");
}

} // namespace

// The natives the game library exports; RegisterNatives fails if a declaration does not match.
void bindNatives(JNIEnv* e) {
    // A signature must also match the C++ function's parameters after the first two:
    // "(ILjava/lang/String;)V" needs a jint, then a jstring. The casts hide a mismatch on that
    // side from the compiler.
    const JNINativeMethod ads[] = {
        {const_cast<char*>("interstitialFailedToLoad"), const_cast<char*>("(ILjava/lang/String;)V"),
         reinterpret_cast<void*>(interstitialFailed)},
        {const_cast<char*>("bannerFailedToLoad"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(bannerFailed)},
        {const_cast<char*>("bannerLoaded"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(bannerLoaded)},
        {const_cast<char*>("rewardUser"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(rewardUser)},
        {const_cast<char*>("showNativeMessageBox"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(messageBox)},
        {const_cast<char*>("signInStatus"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(signInStatus)},
        {const_cast<char*>("checkApplicationInstalled"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(appInstalled)},
    };
    const JNINativeMethod gameCenter[] = {
        {const_cast<char*>("cloudDataReceived"), const_cast<char*>("(ILjava/lang/String;)V"),
         reinterpret_cast<void*>(cloudData)},
    };
    // The first count follows the size of its array, but the second is a literal 1 and must be
    // raised when gameCenter gets another row.
    if (e->RegisterNatives(findClass("com/brivoapps/AdNetworks/AdsHandler"), ads,
                           sizeof ads / sizeof ads[0]) != JNI_OK ||
        e->RegisterNatives(findClass("com/android/googleplayservices/GameCenter"), gameCenter, 1) !=
            JNI_OK) {
        e->ExceptionDescribe();
        std::fprintf(stderr, "native declarations do not match the library's exports\n");
        std::abort();
    }
}

namespace {

JNIEnv* createVm() {
    JavaVM* vm = testsupport::startJavaVm(GLAMZY_HOST_JAR, {"-Xrs"});
    JNIEnv* e = nullptr;
    // GetEnv succeeds only on a thread attached to the VM, so startJavaVm() has to leave the
    // calling thread attached.
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8) != JNI_OK) std::abort();
    return e;
}

// Text with an empty string gives an empty Java string, not null. The result is a local reference
// that the caller deletes.
jstring javaString(JNIEnv* e, const Arg& a) {
    return a.kind == Arg::Null ? nullptr : e->NewStringUTF(a.text.c_str());
}

// Few JNI calls are allowed while an exception is pending, so it is printed and turned into a test
// failure that lets the test run on.
void failOnException(JNIEnv* e, const char* method) {
    if (!e->ExceptionCheck()) return;
    e->ExceptionDescribe();
    ADD_FAILURE() << method << " threw";
}

} // namespace

// The cached pointer belongs to the thread that made the first call, so the helpers built on it
// must be called from that thread.
JNIEnv* env() {
    static JNIEnv* e = nullptr;
    if (!e) {
        // e must be set before bindNatives(), which comes back here through findClass(); with e
        // still null that would try to start a second VM.
        e = createVm();
        bindNatives(e);
    }
    return e;
}

// Caches global references, which stay valid between calls. A class that is not found gives
// nullptr and is not cached, so the next call looks again.
jclass findClass(const char* path) {
    static std::map<std::string, jclass> classes;
    auto found = classes.find(path);
    if (found != classes.end()) return found->second;
    JNIEnv* e = env();
    jclass local = e->FindClass(path);
    if (!local) {
        e->ExceptionClear();
        return nullptr;
    }
    jclass global = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
    classes[path] = global;
    return global;
}

// A missing class or method adds a test failure and returns 0, leaving *text and *isNull as they
// were.
long long callStatic(const char* cls, const char* method, const char* sig,
                     const std::vector<Arg>& args, std::string* text, bool* isNull) {
    JNIEnv* e = env();
    jclass c = findClass(cls);
    if (!c) {
        ADD_FAILURE() << "no class " << cls;
        return 0;
    }
    jmethodID m = e->GetStaticMethodID(c, method, sig);
    if (!m) {
        e->ExceptionClear();
        ADD_FAILURE() << "no static " << cls << "." << method << sig;
        return 0;
    }
    // A jvalue is a union and JNI does not check it against sig, so the kind of an Arg must fit
    // its parameter: Int for I, Long for J, Text or Null for a String.
    std::vector<jvalue> values(args.size());
    // Remembers the local references for deletion below; this code is not called from Java, so no
    // return to Java would free them.
    std::vector<jstring> strings;
    for (size_t i = 0; i < args.size(); ++i) {
        switch (args[i].kind) {
        case Arg::Int:
            values[i].i = static_cast<jint>(args[i].number);
            break;
        case Arg::Long:
            values[i].j = args[i].number;
            break;
        case Arg::Text:
        case Arg::Null:
            values[i].l = javaString(e, args[i]);
            strings.push_back(static_cast<jstring>(values[i].l));
            break;
        }
    }
    long long result = 0;
    const char returns = std::string(sig).back();
    const jvalue* a = values.data();
    if (returns == 'V') {
        e->CallStaticVoidMethodA(c, m, a);
    } else if (returns == 'Z') {
        result = e->CallStaticBooleanMethodA(c, m, a) ? 1 : 0;
    } else if (returns == 'I') {
        result = e->CallStaticIntMethodA(c, m, a);
    } else {
        auto s = static_cast<jstring>(e->CallStaticObjectMethodA(c, m, a));
        if (isNull) *isNull = s == nullptr;
        // A null result and an empty string both give "" here; *isNull tells them apart.
        if (text) *text = s ? utf(e, s) : "";
        if (s) e->DeleteLocalRef(s);
    }
    failOnException(e, method);
    for (jstring s : strings)
        if (s) e->DeleteLocalRef(s);
    return result;
}

// Calls JNI directly because Arg has no kind for a double.
void setGameSeconds(double seconds) {
    JNIEnv* e = env();
    jclass c = findClass("org/glamzy/host/Trace");
    e->CallStaticVoidMethod(c, e->GetStaticMethodID(c, "setGameSeconds", "(D)V"), seconds);
}

void configure(const char* dataDir, const char* backendUrl, const char* signedIn,
               const char* adsFile) {
    auto arg = [](const char* s) { return s ? Arg::s(s) : Arg::null(); };
    callStatic("org/glamzy/host/DesktopHost", "configure",
               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
               {arg(dataDir), arg(backendUrl), arg(signedIn), arg(adsFile)});
}

void shutdown() {
    callStatic("org/glamzy/host/DesktopHost", "shutdown", "()V", {});
}

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "javahost-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern itself becomes the name of the new
    // directory.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    return pattern;
}

void writeFile(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // Java is asked to read it.
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TraceFile::TraceFile() : path_(makeTempDir() + "/trace.jsonl") {
    long long ok =
        callStatic("org/glamzy/host/Trace", "open", "(Ljava/lang/String;)Z", {Arg::s(path_)});
    EXPECT_EQ(ok, 1) << "cannot open " << path_;
}

// Closes the trace before its directory is removed. Pointers obtained from lines() end with this
// object, and the error_code keeps remove_all from throwing in a destructor.
TraceFile::~TraceFile() {
    callStatic("org/glamzy/host/Trace", "close", "()V", {});
    for (json_t* j : parsed_)
        json_decref(j);
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(path_).parent_path(), ignored);
}

// Parses the whole file again and first releases the previous result, so pointers from an earlier
// call must not be used afterwards. A line that is not JSON fails the test and is left out.
std::vector<json_t*> TraceFile::lines() {
    for (json_t* j : parsed_)
        json_decref(j);
    parsed_.clear();
    std::istringstream in(text());
    std::string line;
    while (std::getline(in, line)) {
        json_error_t error;
        json_t* j = json_loads(line.c_str(), 0, &error);
        if (!j) {
            ADD_FAILURE() << "trace line is not JSON (" << error.text << "): " << line;
            continue;
        }
        parsed_.push_back(j);
    }
    return parsed_;
}

void Callbacks::clear() {
    std::lock_guard<std::mutex> lock(callbackMutex);
    received.clear();
}

// Returns a copy, so the caller can walk it without the lock while callbacks still arrive.
std::vector<Callback> Callbacks::all() {
    std::lock_guard<std::mutex> lock(callbackMutex);
    return received;
}

bool Callbacks::waitFor(const std::string& call, std::chrono::seconds timeout) {
    std::unique_lock<std::mutex> lock(callbackMutex);
    // The condition is tested before sleeping, so a callback that came earlier counts too. The
    // whole text must be equal.
    return callbackArrived.wait_for(lock, timeout, [&] {
        for (const Callback& c : received)
            if (c.call == call) return true;
        return false;
    });
}

void Callbacks::record(std::string call) {
    {
        std::lock_guard<std::mutex> lock(callbackMutex);
        // The thread id is taken here, so record() has to run on the thread that delivered the
        // callback.
        received.push_back({std::move(call), std::this_thread::get_id()});
    }
    callbackArrived.notify_all();
}

} // namespace javahost
