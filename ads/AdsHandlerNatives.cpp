// The host's ad handler calls these from any thread; the work runs on the main thread.
#include <jni.h>

#include <optional>
#include <string>

#include "ads/BrivoAdServiceX.h"
#include "core/MainThreadQueue.h"

namespace {

// Copies a Java string on the calling thread (its reference is only valid during the call).
std::optional<std::string> readText(JNIEnv* env, jstring text) {
    if (!env || !text) return std::nullopt;
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // A null here means the JVM could not supply the characters, so there is nothing to release.
    if (!chars) return std::nullopt;
    std::string copy(chars);
    // Released only after the copy is made, since chars is invalid from here on.
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// The work is held by value and runs after the native call has returned, so it must capture copies
// and no JNI references. The service is looked up inside the posted job, which keeps its lazy
// creation on the main thread.
template <typename Work> void onMainThread(Work work) {
    engine::MainThreadQueue::instance().post(
        [work]() { work(*BrivoAdServiceX::sharedBrivoAdServiceX()); });
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_brivoapps_AdNetworks_AdsHandler_interstitialFailedToLoad(
    JNIEnv* env, jclass, jint networkId, jstring placement) {
    // A missing name does not drop the report: failedPlacement replaces a name the network was not
    // asked for with the one it was asked for last.
    const std::string name = readText(env, placement).value_or("");
    onMainThread([networkId, name](BrivoAdServiceX& ads) {
        ads.NAS_InterstitialFailedToLoad(networkId, name);
    });
}

JNIEXPORT void JNICALL Java_com_brivoapps_AdNetworks_AdsHandler_bannerFailedToLoad(JNIEnv*, jclass,
                                                                                   jint networkId) {
    // The id is needed because the service ignores a failure from any network but the current one.
    onMainThread([networkId](BrivoAdServiceX& ads) { ads.NAS_BannerFailedToLoad(networkId); });
}

JNIEXPORT void JNICALL Java_com_brivoapps_AdNetworks_AdsHandler_bannerLoaded(JNIEnv*, jclass,
                                                                             jint networkId) {
    // With banner list {2, 8} and index 1, a late load from 2 hides the banner of 8, sets the
    // index to 0 and shows 2 again.
    onMainThread([networkId](BrivoAdServiceX& ads) { ads.NAS_BannerLoaded(networkId); });
}

JNIEXPORT void JNICALL Java_com_brivoapps_AdNetworks_AdsHandler_rewardUser(JNIEnv*, jclass) {
    onMainThread([](BrivoAdServiceX& ads) { ads.NAS_RewardUser(); });
}

JNIEXPORT void JNICALL Java_com_brivoapps_AdNetworks_AdsHandler_showNativeMessageBox(
    JNIEnv* env, jclass, jstring title, jstring message) {
    // Kept as optionals so that a null title or message reaches the service as null and not as
    // empty text. The pointers passed on belong to the job's copies and end with it.
    auto titleText = readText(env, title);
    auto messageText = readText(env, message);
    onMainThread([titleText, messageText](BrivoAdServiceX& ads) {
        ads.NAS_showNativeMessageBox(titleText ? titleText->c_str() : nullptr,
                                     messageText ? messageText->c_str() : nullptr);
    });
}

JNIEXPORT void JNICALL Java_com_brivoapps_AdNetworks_AdsHandler_signInStatus(JNIEnv*, jclass,
                                                                             jint status) {
    onMainThread([status](BrivoAdServiceX& ads) { ads.NAS_signInStatus(status); });
}

JNIEXPORT void JNICALL Java_com_brivoapps_AdNetworks_AdsHandler_checkApplicationInstalled(
    JNIEnv*, jclass, jint installed) {
    onMainThread(
        [installed](BrivoAdServiceX& ads) { ads.NAS_checkApplicationInstalled(installed); });
}
}
