// The host's ad handler calls these from any thread; the work runs on the main thread.
#include <jni.h>

#include <optional>
#include <string>

#include "ads/BrivoAdServiceX.h"
#include "core/BoundedCallQueue.h"
#include "platform/JniHelper.h"

namespace {

// Copies a Java string on the calling thread (its reference is only valid during the call);
// null stays distinguishable from "".
std::optional<std::string> readText(jstring text) {
    if (!text) return std::nullopt;
    return engine::JniHelper::jstring2string(text);
}

// A host (or an ad SDK gone wrong) may report without end: the reports waiting and those a frame
// handles are bounded. Far more than any real burst of reports.
engine::BoundedCallQueue& hostReports() {
    static engine::BoundedCallQueue queue("AdsHandler", 1024, 64);
    return queue;
}

template <typename Work> void onMainThread(Work work) {
    hostReports().post([work]() { work(*BrivoAdServiceX::sharedBrivoAdServiceX()); });
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_brivoapps_AdNetworks_AdsHandler_interstitialFailedToLoad(
    JNIEnv*, jclass, jint networkId, jstring placement) {
    const std::string name = readText(placement).value_or("");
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
    JNIEnv*, jclass, jstring title, jstring message) {
    auto titleText = readText(title);
    auto messageText = readText(message);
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
