/*
 * Runs a Java VM inside the process and reaches two host classes through their static methods, one
 * for host services and one for the trace. A successful start comes before the other calls, since
 * it fills the class references and trace method ids they use. Most calls go through the
 * environment of the thread that ran start, while trace lines may come from other threads.
 * Stopping ends the simulator, closes the trace and destroys the VM, in that order.
 */
#include "JavaHost.h"

#include <cstdarg>
#include <cstdio>

namespace host {

// Does nothing when stop has already run, since that leaves vm_ null.
JavaHost::~JavaHost() {
    stop();
}

// True when an exception was pending, which is then printed and cleared: JNI allows hardly any
// call while one is pending, so this follows a call into Java before the next one.
bool JavaHost::checkException(const char* what) {
    if (!env_->ExceptionCheck()) return false;
    std::fprintf(stderr, "glamzy: Java exception in %s\n", what);
    env_->ExceptionDescribe();
    env_->ExceptionClear();
    return true;
}

jclass JavaHost::findClass(const char* name) {
    jclass local = env_->FindClass(name);
    if (!local || checkException(name)) return nullptr;
    // A local reference is valid only on this thread and until it is released; the global one can
    // be kept in a field and used by traceWrite from another thread.
    auto global = static_cast<jclass>(env_->NewGlobalRef(local));
    env_->DeleteLocalRef(local);
    return global;
}

bool JavaHost::start(const std::string& classPath, std::string& error) {
    std::string option = "-Djava.class.path=" + classPath;
    // Keep the JVM's start quick and its memory small: the host classes are few and light (about
    // 1 MB alive), so the client compiler, the serial collector and a small heap do. The young
    // generation is what decides the resident memory: the collector only runs when it is full,
    // and each of its pages stays resident once touched, so the default one (a third of the
    // heap) kept adding resident memory for most of a hundred makeovers.
    // A small one is all touched during start-up and then reused; the heap's bound caps the old
    // generation, which only the few survivors of each collection fill.
    char quick[] = "-Xshare:auto";
    char client[] = "-XX:TieredStopAtLevel=1";
    char serial[] = "-XX:+UseSerialGC";
    char heap[] = "-Xmx16m";
    char young[] = "-Xmn2m";
    // JavaVMOption wants a non-const char*, hence arrays instead of literals. They and `option`
    // must live until JNI_CreateJavaVM returns, as the options only point at them.
    JavaVMOption options[] = {{option.data(), nullptr}, {quick, nullptr}, {client, nullptr},
                              {serial, nullptr},        {heap, nullptr},  {young, nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(sizeof options / sizeof options[0]);
    args.options = options;
    // A VM that does not know one of the -X options skips it instead of refusing to start.
    args.ignoreUnrecognized = JNI_TRUE;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm_, &env, &args) != JNI_OK) {
        error = "cannot start the Java VM";
        vm_ = nullptr;
        return false;
    }
    env_ = static_cast<JNIEnv*>(env);
    desktopHost_ = findClass("org/glamzy/host/DesktopHost");
    trace_ = findClass("org/glamzy/host/Trace");
    // From here on a failure leaves the VM running with vm_ set, so stop, or the destructor, still
    // has to shut it down.
    if (!desktopHost_ || !trace_) {
        error = "the host classes are not on the class path " + classPath;
        return false;
    }
    // Looked up once and kept, because trace lines and the game time are sent throughout the run.
    traceWrite_ = env_->GetStaticMethodID(trace_, "write", "(Ljava/lang/String;)V");
    traceSeconds_ = env_->GetStaticMethodID(trace_, "setGameSeconds", "(D)V");
    if (!traceWrite_ || !traceSeconds_) {
        checkException("Trace");
        error = "org.glamzy.host.Trace lacks write or setGameSeconds";
        return false;
    }
    return true;
}

// The arguments after `sig` must match it in number and type, as nothing checks them here. False
// stands for a missing method, an exception or a Java false alike.
bool JavaHost::callStaticBoolean(jclass cls, const char* name, const char* sig, ...) {
    jmethodID method = env_->GetStaticMethodID(cls, name, sig);
    if (!method) {
        checkException(name);
        std::fprintf(stderr, "glamzy: the host has no method %s%s\n", name, sig);
        return false;
    }
    va_list args;
    va_start(args, sig);
    const jboolean result = env_->CallStaticBooleanMethodV(cls, method, args);
    va_end(args);
    // The exception check comes first: after a throw the returned value means nothing.
    return !checkException(name) && result == JNI_TRUE;
}

namespace {
// A new local Java string, or null for an empty text.
jstring javaText(JNIEnv* env, const std::string& text) {
    return text.empty() ? nullptr : env->NewStringUTF(text.c_str());
}
} // namespace

bool JavaHost::configure(const std::string& dataDir, const std::string& backend,
                         const std::string& signedIn, const std::string& ads) {
    jmethodID method = env_->GetStaticMethodID(
        desktopHost_, "configure",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    // False whatever checkException returns; it is called to print and clear the error that the
    // failed lookup raised.
    if (!method) return !checkException("configure") && false;
    jstring a = javaText(env_, dataDir), b = javaText(env_, backend), c = javaText(env_, signedIn),
            d = javaText(env_, ads);
    env_->CallStaticVoidMethod(desktopHost_, method, a, b, c, d);
    // Released by hand, since this thread does not return into Java, which would free them. Empty
    // texts were passed as null and have nothing to release.
    for (jstring s : {a, b, c, d}) {
        if (s) env_->DeleteLocalRef(s);
    }
    return !checkException("configure");
}

bool JavaHost::setRuleOverrides(const std::string& lines) {
    jmethodID method =
        env_->GetStaticMethodID(desktopHost_, "setRuleOverrides", "(Ljava/lang/String;)V");
    if (!method) return !checkException("setRuleOverrides") && false;
    jstring text = javaText(env_, lines);
    env_->CallStaticVoidMethod(desktopHost_, method, text);
    if (text) env_->DeleteLocalRef(text);
    return !checkException("setRuleOverrides");
}

bool JavaHost::loadLibrary(const std::string& path) {
    jstring p = env_->NewStringUTF(path.c_str());
    const bool ok = callStaticBoolean(desktopHost_, "loadLibrary", "(Ljava/lang/String;)Z", p);
    env_->DeleteLocalRef(p);
    return ok;
}

bool JavaHost::registerScreenshot(jboolean (*fn)(JNIEnv*, jclass, jstring)) {
    char name[] = "nativeSaveScreenshot";
    // Takes a String and returns a boolean, matching `fn`; its second parameter is a jclass
    // because the Java method is static.
    char sig[] = "(Ljava/lang/String;)Z";
    JNINativeMethod method{name, sig, reinterpret_cast<void*>(fn)};
    return env_->RegisterNatives(desktopHost_, &method, 1) == JNI_OK &&
           !checkException("RegisterNatives");
}

void JavaHost::screenshotDone(const char* path, const char* failure) {
    if (!env_ || !path) return;
    // Looked up on first use and then kept. When the lookup fails the field stays null, so the
    // next call tries again.
    if (!screenshotDone_) {
        screenshotDone_ = env_->GetStaticMethodID(desktopHost_, "screenshotDone",
                                                  "(Ljava/lang/String;Ljava/lang/String;)V");
        if (!screenshotDone_) {
            checkException("screenshotDone");
            return;
        }
    }
    jstring p = env_->NewStringUTF(path);
    // Java gets null when there is no failure text, which keeps that case apart from an empty
    // message.
    jstring f = failure ? env_->NewStringUTF(failure) : nullptr;
    env_->CallStaticVoidMethod(desktopHost_, screenshotDone_, p, f);
    env_->DeleteLocalRef(p);
    if (f) env_->DeleteLocalRef(f);
    checkException("screenshotDone");
}

bool JavaHost::logOutputTo(const std::string& path, bool echo) {
    jstring p = env_->NewStringUTF(path.c_str());
    const bool ok = callStaticBoolean(desktopHost_, "logOutputTo", "(Ljava/lang/String;Z)Z", p,
                                      static_cast<jboolean>(echo ? JNI_TRUE : JNI_FALSE));
    env_->DeleteLocalRef(p);
    return ok;
}

bool JavaHost::openTrace(const std::string& path) {
    jstring p = env_->NewStringUTF(path.c_str());
    const bool ok = callStaticBoolean(trace_, "open", "(Ljava/lang/String;)Z", p);
    env_->DeleteLocalRef(p);
    return ok;
}

void JavaHost::traceWrite(const char* jsonLine) {
    // Before start and after stop there is no VM, and the line is dropped.
    if (!vm_ || !jsonLine) return;
    // The engine may trace from its HTTP worker: that thread gets attached as a daemon.
    JNIEnv* env = nullptr;
    // A JNIEnv belongs to one thread, so env_ cannot be used here. GetEnv succeeds on a thread
    // already attached, so attaching happens once per thread, and a daemon thread does not hold up
    // DestroyJavaVM.
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK &&
        vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        return;
    }
    jstring line = env->NewStringUTF(jsonLine);
    env->CallStaticVoidMethod(trace_, traceWrite_, line);
    env->DeleteLocalRef(line);
    // checkException would look at env_, the wrong thread's environment; here the exception is
    // cleared without a message.
    if (env->ExceptionCheck()) env->ExceptionClear();
}

bool JavaHost::setGameSeconds(double seconds) {
    // Without a VM this counts as success, because the run loop ends the run on false.
    if (!env_) return true;
    env_->CallStaticVoidMethod(trace_, traceSeconds_, static_cast<jdouble>(seconds));
    return !checkException("Trace.setGameSeconds");
}

// Leaves the VM and the trace open, so the run can still write its end line afterwards. stop calls
// this again, so the Java shutdown method may run twice.
void JavaHost::stopSimulator() {
    if (!vm_ || !desktopHost_) return;
    jmethodID shutdown = env_->GetStaticMethodID(desktopHost_, "shutdown", "()V");
    if (shutdown) env_->CallStaticVoidMethod(desktopHost_, shutdown);
    checkException("shutdown");
}

void JavaHost::stop() {
    if (!vm_) return;
    stopSimulator();
    // Closed after the simulator has stopped, so that its last lines can still be written. trace_
    // is null when start did not find the class.
    if (trace_) {
        jmethodID close = env_->GetStaticMethodID(trace_, "close", "()V");
        if (close) env_->CallStaticVoidMethod(trace_, close);
        checkException("Trace.close");
    }
    // Waits for Java's non-daemon threads to end. The nulls set afterwards turn later calls to
    // stop, traceWrite and setGameSeconds into no-ops.
    vm_->DestroyJavaVM();
    vm_ = nullptr;
    env_ = nullptr;
}

} // namespace host
