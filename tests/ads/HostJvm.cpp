/*
 * Starts one Java VM for the process and wraps the JNI calls with which tests reach static members
 * of Java classes. Each helper takes the calling thread's environment from hostJvmEnv and looks
 * its class up by name. A class that is not there counts as a normal case: the helper does nothing
 * or gives an empty or false answer, so tests can run with or without host classes.
 */
#include "HostJvm.h"

#include <cstdarg>
#include <cstdlib>
#include <sstream>

#include "platform/JniHelper.h"
#include "support/JavaVm.h"

namespace {

JavaVM* createVm() {
    JavaVM* vm = testsupport::startJavaVm(
        ADS_TEST_CLASSPATH,
        {std::string("-Dglamzy.library=") + GLAMZY_LIBRARY_PATH, "-Xcheck:jni"});
    if (!vm) std::abort();
    // As the library's load hook would; without host classes that hook never runs.
    engine::JniHelper::setJavaVM(vm);
    return vm;
}

jclass findClass(JNIEnv* env, const char* name) {
    jclass cls = env->FindClass(name);
    // A failed FindClass leaves an exception pending, which would upset the caller's next JNI
    // call.
    if (!cls) env->ExceptionClear();
    return cls;
}

} // namespace

JNIEnv* hostJvmEnv() {
    // A static local is initialised once, even when several threads get here together, and later
    // calls reuse the same VM.
    static JavaVM* vm = createVm();
    JNIEnv* env = nullptr;
    // An environment belongs to one thread. GetEnv fails on a thread the VM does not know yet, and
    // attaching the thread gives it its own.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK) {
        vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    }
    return env;
}

std::vector<std::string> takeHostCalls() {
    JNIEnv* env = hostJvmEnv();
    std::vector<std::string> calls;
    jclass cls = findClass(env, "org/glamzy/adstest/HostRecorder");
    if (!cls) return calls;
    jmethodID take = env->GetStaticMethodID(cls, "take", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, take));
    if (env->ExceptionCheck() || !text) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return calls;
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // The stream copies the characters, so the Java buffer can be released before the lines are
    // read.
    std::istringstream lines(chars);
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
    for (std::string line; std::getline(lines, line);)
        calls.push_back(line);
    return calls;
}

void setHostIntField(const char* className, const char* field, int value) {
    JNIEnv* env = hostJvmEnv();
    jclass cls = findClass(env, className);
    if (!cls) return;
    jfieldID id = env->GetStaticFieldID(cls, field, "I");
    if (id) env->SetStaticIntField(cls, id, value);
    // A missing field leaves an exception pending; clearing is harmless when there is none.
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
}

bool callStaticVoid(const char* className, const char* method, const char* signature, ...) {
    JNIEnv* env = hostJvmEnv();
    jclass cls = findClass(env, className);
    if (!cls) return false;
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    if (!id) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return false;
    }
    // The variable arguments must match the JNI signature in number and type, which the compiler
    // cannot check.
    va_list args;
    va_start(args, signature);
    env->CallStaticVoidMethodV(cls, id, args);
    va_end(args);
    const bool threw = env->ExceptionCheck();
    if (threw) env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return !threw;
}

bool callStaticBoolean(const char* className, const char* method) {
    JNIEnv* env = hostJvmEnv();
    jclass cls = findClass(env, className);
    if (!cls) return false;
    jmethodID id = env->GetStaticMethodID(cls, method, "()Z");
    // A missing method gives false without a call, and the exception its lookup left is cleared on
    // the next line.
    const bool result = id && env->CallStaticBooleanMethod(cls, id);
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return result;
}
