#include <jni.h>

#include "platform/JniHelper.h"

// The host loads the library: the Java bridge gets the VM.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}
