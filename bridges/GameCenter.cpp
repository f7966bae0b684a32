#include "GameCenter.h"

#include <jni.h>

#include "HostBridge.h"

namespace {

const std::string& fetchInto(std::string& buffer, HostCall call) {
    buffer = HostBridge::call(call).text;
    return buffer;
}

} // namespace

bool GameCenter::isSignedIn() {
    return HostBridge::call(HostCall::IsSignedIn).boolean;
}

const std::string& GameCenter::getUserEmailAddress() {
    static std::string buffer = " ";
    return fetchInto(buffer, HostCall::GetUserEmailAddress);
}

const std::string& GameCenter::getUserGPAuthToken() {
    static std::string buffer = " ";
    return fetchInto(buffer, HostCall::GetUserGPAuthToken);
}

// The host may hand over saved cloud data for a key; the game keeps nothing in the cloud. The
// Java method is static with an int and a String: (JNIEnv*, jclass, jint, jstring).
extern "C" JNIEXPORT void JNICALL
Java_com_android_googleplayservices_GameCenter_cloudDataReceived(JNIEnv*, jclass, jint, jstring) {}
