#include <jni.h>

#include <vector>

#include "HostMethods.h"
#include "platform/JniHelper.h"

// The host loads the library: the Java bridge gets the VM, and every host class and method the
// library calls is resolved now, on the loading thread, whose class loader is the app's.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    std::vector<engine::JniMethodName> methods;
    hostmethods::forEach(
        [&methods](const char* classPath, const char* name, const char* signature, const char*) {
            methods.push_back({classPath, name, signature});
        });
    engine::JniHelper::resolveAtLoad(methods.data(), methods.size());
    return JNI_VERSION_1_4;
}
