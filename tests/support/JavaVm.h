#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Starts the process's Java VM (a process can create only one) over the class path, with any
// further options (e.g. "-Xcheck:jni"). The creating thread stays attached. Null, after a line on
// stderr, when the VM does not start.
inline JavaVM* startJavaVm(const std::string& classPath,
                           std::vector<std::string> extraOptions = {}) {
    std::vector<std::string> texts{"-Djava.class.path=" + classPath};
    for (std::string& option : extraOptions)
        texts.push_back(std::move(option));
    std::vector<JavaVMOption> options(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        options[i].optionString = texts[i].data();
        options[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "cannot start the Java VM over %s\n", classPath.c_str());
        return nullptr;
    }
    return vm;
}

// Starts the VM before the first test and hands it to a library load hook, as loading the library
// into a Java process would. The VM is left to the process exit: DestroyJavaVM from the creating
// thread waits on non-daemon threads and buys nothing here.
class JavaVmEnvironment : public ::testing::Environment {
public:
    using LoadHook = jint (*)(JavaVM*);
    JavaVmEnvironment(std::string classPath, std::vector<std::string> extraOptions, LoadHook onLoad)
        : classPath_(std::move(classPath)), extraOptions_(std::move(extraOptions)),
          onLoad_(onLoad) {}

    void SetUp() override {
        JavaVM* vm = startJavaVm(classPath_, extraOptions_);
        ASSERT_NE(vm, nullptr);
        ASSERT_EQ(onLoad_(vm), JNI_VERSION_1_4);
    }

private:
    std::string classPath_;
    std::vector<std::string> extraOptions_;
    LoadHook onLoad_;
};

// The game library's own load hook, for programs linked with it.
inline jint gameLibraryOnLoad(JavaVM* vm) {
    return JNI_OnLoad(vm, nullptr);
}

} // namespace testsupport
