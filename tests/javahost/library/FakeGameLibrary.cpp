// Stands in for the game library: exports JNI_OnLoad and one callback by its JNI name, so a test
// can check that DesktopHost.loadLibrary binds the library's exports to the host's natives.
#include <jni.h>

namespace {
int onLoadCalls = 0;
void (*listener)(int status) = nullptr;
} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) {
    ++onLoadCalls;
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_brivoapps_AdNetworks_AdsHandler_signInStatus(JNIEnv*, jclass,
                                                                             jint status) {
    if (listener) listener(status);
}

JNIEXPORT int fakeGameOnLoadCalls() {
    return onLoadCalls;
}
JNIEXPORT void fakeGameSetListener(void (*onSignIn)(int)) {
    listener = onSignIn;
}
}
