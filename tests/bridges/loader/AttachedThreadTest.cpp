// On a phone the app's classes come through the app's class loader: FindClass finds them on the
// thread that loads the library, not on a thread the library attaches later. Here the host's
// classes come through a class loader of their own (the JVM's class path is empty), so a freshly
// attached thread fails the same way, and every bridge call must still reach the host.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "HostMethods.h"
#include "bridges/BrivoReachabilityX.h"
#include "bridges/HostMethodCall.h"
#include "platform/JniHelper.h"
#include "support/HostProcess.h"
#include "support/JavaVm.h"
#include "support/LogCapture.h"

namespace {

// A class of the host jar through a URLClassLoader of its own.
class HostClasses {
public:
    explicit HostClasses(JNIEnv* env) : env_(env) {
        jclass urlClass = env->FindClass("java/net/URL");
        jmethodID urlOf = env->GetMethodID(urlClass, "<init>", "(Ljava/lang/String;)V");
        jstring jarUrl = env->NewStringUTF((std::string("file:") + GLAMZY_HOST_JAR).c_str());
        jobject url = env->NewObject(urlClass, urlOf, jarUrl);
        jobjectArray urls = env->NewObjectArray(1, urlClass, url);
        jclass loaderClass = env->FindClass("java/net/URLClassLoader");
        jmethodID loaderOf = env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V");
        loader_ = env->NewGlobalRef(env->NewObject(loaderClass, loaderOf, urls));
        loadClass_ =
            env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    }

    jclass get(const char* dottedName) {
        jstring name = env_->NewStringUTF(dottedName);
        auto cls = static_cast<jclass>(env_->CallObjectMethod(loader_, loadClass_, name));
        if (env_->ExceptionCheck()) {
            env_->ExceptionDescribe();
            env_->ExceptionClear();
            return nullptr;
        }
        return cls;
    }

private:
    JNIEnv* env_;
    jobject loader_ = nullptr;
    jmethodID loadClass_ = nullptr;
};

// The host method with neutral arguments of its signature ("" for a text, 0 for a number).
void callWithNeutralArguments(const hostcall::Method& m) {
    if (m.signature[1] == '[') { // a list of texts: the installed check of a whole list
        hostcall::callBoolsForTexts(m, {""});
        return;
    }
    std::vector<hostcall::Arg> args;
    for (const char* p = m.signature + 1; *p && *p != ')'; ++p) {
        if (*p == 'L') {
            args.emplace_back("");
            while (*p && *p != ';')
                ++p;
        } else {
            args.emplace_back(int32_t{0});
        }
    }
    switch (args.size()) {
    case 0:
        hostcall::call(m);
        break;
    case 1:
        hostcall::call(m, {args[0]});
        break;
    case 2:
        hostcall::call(m, {args[0], args[1]});
        break;
    case 3:
        hostcall::call(m, {args[0], args[1], args[2]});
        break;
    default:
        ADD_FAILURE() << m.name << " takes more arguments than this test passes";
    }
}

TEST(AttachedThread, EveryBridgeCallReachesTheHostFromAThreadTheLibraryAttached) {
    JavaVM* vm = testsupport::startJavaVm("");
    ASSERT_NE(vm, nullptr);
    JNIEnv* env = nullptr;
    ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8), JNI_OK);
    HostClasses classes(env);
    jclass desktopHost = classes.get("org.glamzy.host.DesktopHost");
    jclass trace = classes.get("org.glamzy.host.Trace");
    ASSERT_TRUE(desktopHost && trace);

    const std::string dir = ::testing::TempDir() + "glamzy_attached_" + std::to_string(::getpid());
    const std::string tracePath = dir + ".jsonl";
    jmethodID open = env->GetStaticMethodID(trace, "open", "(Ljava/lang/String;)Z");
    ASSERT_TRUE(env->CallStaticBooleanMethod(trace, open, env->NewStringUTF(tracePath.c_str())));
    jmethodID configure = env->GetStaticMethodID(
        desktopHost, "configure",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    env->CallStaticVoidMethod(desktopHost, configure,
                              env->NewStringUTF(::testing::TempDir().c_str()),
                              env->NewStringUTF("http://127.0.0.1:9"), nullptr, nullptr);
    ASSERT_FALSE(env->ExceptionCheck());
    // System.load from a class of that loader: the library's JNI_OnLoad runs in its context.
    jmethodID load = env->GetStaticMethodID(desktopHost, "loadLibrary", "(Ljava/lang/String;)Z");
    ASSERT_TRUE(
        env->CallStaticBooleanMethod(desktopHost, load, env->NewStringUTF(GLAMZY_GAME_LIBRARY)));

    testsupport::LogCapture log;
    bool systemLoaderFindsHost = true;
    int networkStatus = -1;
    std::thread fresh([&] {
        JNIEnv* attached = engine::JniHelper::getEnv(); // the library attaches this thread
        if (!attached) return;
        jclass direct = attached->FindClass("com/brivoapps/AdNetworks/AdsHandler");
        systemLoaderFindsHost = direct != nullptr;
        attached->ExceptionClear();
        if (direct) attached->DeleteLocalRef(direct);
        hostmethods::forEach(
            [](const char* classPath, const char* name, const char* signature, const char*) {
                callWithNeutralArguments({classPath, name, signature});
            });
        networkStatus = BrivoReachabilityX::ReturnNetworkStatus();
    });
    fresh.join();
    EXPECT_FALSE(systemLoaderFindsHost) << "the attached thread must not see the host's classes";
    EXPECT_EQ(log.countContaining("not found"), 0u);
    EXPECT_EQ(networkStatus, 2);

    env->CallStaticVoidMethod(desktopHost, env->GetStaticMethodID(desktopHost, "shutdown", "()V"));
    env->CallStaticVoidMethod(trace, env->GetStaticMethodID(trace, "close", "()V"));
    const std::string lines = testsupport::readAll(tracePath);
    hostmethods::forEach(
        [&lines](const char* classPath, const char* name, const char*, const char*) {
            const std::string expected = std::string("\"kind\": \"host\", \"class\": \"") +
                                         classPath + "\", \"method\": \"" + name + "\"";
            EXPECT_NE(lines.find(expected), std::string::npos) << classPath << "." << name;
        });
    if (!HasFailure()) std::remove(tracePath.c_str());
}

} // namespace
