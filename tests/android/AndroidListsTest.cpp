// docs/android.md lists the library's Java surface from the bridge tables; these tests hold the
// document, the library and the desktop Java host to the same tables.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "AndroidLists.h"
#include "JniNames.h"
#include "support/ExportedSymbols.h"
#include "support/JavaVm.h"

namespace {

// A file that cannot be opened yields an empty string, which the caller has to check. Binary mode
// keeps line endings as they are, so the comparison is byte for byte.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AndroidLists, TheDocumentShowsWhatTheTablesHold) {
    const std::string path = GLAMZY_SOURCE_DIR "/docs/android.md";
    const std::string doc = readFile(path);
    ASSERT_FALSE(doc.empty()) << path;
    std::string filled = doc;
    ASSERT_TRUE(androidlists::fillSections(filled)) << "a generated section's markers are missing";
    // Comparing inside EXPECT_TRUE keeps a failure down to the hint; EXPECT_EQ would print both
    // documents.
    EXPECT_TRUE(filled == doc) << "docs/android.md is behind the bridge tables: run "
                                  "build/tools/android_lists/glamzy_android_lists docs/android.md";
}

// What an app ships: JNI_OnLoad and the listed natives, each bound by the JVM, and nothing more
// (no desktop host switch, no engine internals).
TEST(AndroidLists, TheShippedLibraryExportsTheListedNativesAndNothingElse) {
    // JNI_OnLoad is added by hand because exportedFunction yields only names built from a class
    // and a method.
    std::set<std::string> listed{"JNI_OnLoad"};
    for (const androidlists::JavaMethod& m : androidlists::nativeMethods())
        listed.insert(jninames::exportedFunction(m.classPath, m.name));
    const std::set<std::string> exported = testsupport::exportedSymbols(GLAMZY_GAME_LIBRARY);
    ASSERT_FALSE(exported.empty()) << "nm read nothing";
    std::string exportedOnly, listedOnly;
    for (const std::string& name : exported)
        if (!listed.count(name)) exportedOnly += " " + name;
    for (const std::string& name : listed)
        if (!exported.count(name)) listedOnly += " " + name;
    EXPECT_EQ(exportedOnly, "") << "the shipped library exports what no table lists";
    EXPECT_EQ(listedOnly, "") << "the shipped library lacks listed natives";

    // RTLD_NOW resolves the library's references at load, so an unresolved function fails here and
    // not at its first call. dlopen does not run JNI_OnLoad.
    void* library = dlopen(GLAMZY_GAME_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const std::string& name : listed)
        EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
    dlclose(library);
}

// The jar's natives and public static methods outside the desktop-only package org.glamzy.host,
// as "native|static CLASS NAME SIGNATURE".
std::set<std::string> hostSurface() {
    // Started on the first call and kept for the process, since HotSpot does not create a second
    // VM in the same process.
    static JavaVM* vm =
        testsupport::startJavaVm(std::string(GLAMZY_HOST_JAR) + ":" + ANDROID_TEST_JAR);
    std::set<std::string> lines;
    JNIEnv* env = nullptr;
    // GetEnv succeeds only on a thread attached to the VM. A failure in this function ends in an
    // empty set, which the caller's ASSERT_FALSE turns into a test failure.
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK) return lines;
    jclass surface = env->FindClass("org/glamzy/androidtest/HostSurface");
    // A failed FindClass leaves an exception pending, and GetStaticMethodID may not be called with
    // one, hence the test on surface.
    jmethodID describe =
        surface
            ? env->GetStaticMethodID(surface, "describe",
                                     "(Ljava/lang/String;Ljava/lang/String;)[Ljava/lang/String;")
            : nullptr;
    if (!describe) {
        env->ExceptionDescribe();
        return lines;
    }
    jstring jar = env->NewStringUTF(GLAMZY_HOST_JAR);
    jstring desktopOnly = env->NewStringUTF("org/glamzy/host/");
    auto found =
        static_cast<jobjectArray>(env->CallStaticObjectMethod(surface, describe, jar, desktopOnly));
    // ExceptionDescribe also clears the exception, so it does not stay pending for later JNI
    // calls; the loop's test on found covers a null result.
    if (env->ExceptionCheck()) env->ExceptionDescribe();
    for (jsize i = 0; found && i < env->GetArrayLength(found); ++i) {
        auto line = static_cast<jstring>(env->GetObjectArrayElement(found, i));
        const char* chars = env->GetStringUTFChars(line, nullptr);
        lines.insert(chars);
        // The set has copied the text by now, so the JVM's buffer can go. Returning to native code
        // does not drop local references, so each round deletes its own.
        env->ReleaseStringUTFChars(line, chars);
        env->DeleteLocalRef(line);
    }
    env->DeleteLocalRef(found);
    env->DeleteLocalRef(desktopOnly);
    env->DeleteLocalRef(jar);
    env->DeleteLocalRef(surface);
    return lines;
}

TEST(AndroidLists, TheDesktopJavaHostOffersExactlyWhatThePhoneMust) {
    std::set<std::string> listed;
    // Both sides are compared as whole lines, so word order, single spaces and the slashes in
    // class names must match what describe returns, as in: native a/B f ()V.
    for (const androidlists::JavaMethod& m : androidlists::nativeMethods())
        listed.insert("native " + m.classPath + " " + m.name + " " + m.signature);
    for (const androidlists::JavaMethod& m : androidlists::javaCalls())
        listed.insert("static " + m.classPath + " " + m.name + " " + m.signature);
    const std::set<std::string> host = hostSurface();
    ASSERT_FALSE(host.empty()) << "the host jar could not be read";
    std::string hostOnly, listedOnly;
    for (const std::string& line : host)
        if (!listed.count(line)) hostOnly += "\n  " + line;
    for (const std::string& line : listed)
        if (!host.count(line)) listedOnly += "\n  " + line;
    EXPECT_EQ(hostOnly, "") << "the desktop host has what no table lists";
    EXPECT_EQ(listedOnly, "") << "the tables list what the desktop host lacks";
}

TEST(JniNames, MangledNamesAndJavaDeclarations) {
    EXPECT_EQ(jninames::exportedFunction("com/brivoapps/AdNetworks/AdsHandler", "rewardUser"),
              "Java_com_brivoapps_AdNetworks_AdsHandler_rewardUser");
    // JNI turns a slash into an underscore, so a real underscore is escaped as _1: b_c becomes
    // b_1c and stays distinct from b/c, which becomes b_c.
    EXPECT_EQ(jninames::exportedFunction("a/b_c/D", "x_y"), "Java_a_b_1c_D_x_1y");
    // The dollar sign of a nested class has no place in the symbol, so it is written as _0 and
    // four hex digits: 0x24 gives _00024.
    EXPECT_EQ(jninames::exportedFunction("a/B$C", "m"), "Java_a_B_00024C_m");
    // String is written without java.lang, while java.util.List keeps its package. An empty
    // declaration stands for a refused signature; V passes only as the return type.
    const struct {
        const char* signature;
        bool native;
        const char* declaration;
    } cases[] = {
        {"()V", false, "static void f()"},
        {"(ILjava/lang/String;)V", true, "static native void f(int, String)"},
        {"(Ljava/lang/String;J)V", false, "static void f(String, long)"},
        {"()Ljava/lang/String;", false, "static String f()"},
        {"([ILjava/util/List;)Z", false, "static boolean f(int[], java.util.List)"},
        // Malformed: not a method, an unknown letter, an unclosed class, a void parameter, a tail.
        {"I", false, ""},
        {"(Q)V", false, ""},
        {"(Ljava/lang/String)V", false, ""},
        {"(V)V", false, ""},
        {"()VV", false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jninames::javaDeclaration("f", c.signature, c.native), c.declaration)
            << c.signature;
}

} // namespace
