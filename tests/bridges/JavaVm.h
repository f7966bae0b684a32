#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

// One JVM per test program (a process can create only one), handed to the game library the way
// the host's library load does it.
class JavaVmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + GLAMZY_TEST_CLASS_PATH;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
        ASSERT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_4);
    }
};
