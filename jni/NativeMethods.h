#pragma once

// Every native method of the host's Java classes that the library implements, by class path, name
// and JNI signature: the exported function is Java_<class>_<method> in JNI's name mangling. The
// Java side calls them; their code is in engine/view/RendererNatives.cpp (the renderer's, which
// launch the game through AppDelegate), ads/AdsHandlerNatives.cpp and bridges/GameCenter.cpp. A
// test checks this table against the library's exports and the desktop host's native declarations.
namespace nativemethods {

struct NativeMethod {
    const char* classPath;
    const char* name;
    const char* signature;
};

inline constexpr char kRenderer[] = "org/glamzy/engine/EngineRenderer";
inline constexpr char kAdsHandler[] = "com/brivoapps/AdNetworks/AdsHandler";
inline constexpr char kGameCenter[] = "com/android/googleplayservices/GameCenter";

inline constexpr NativeMethod kNativeMethods[] = {
    {kRenderer, "nativeInit", "(II)V"},
    {kRenderer, "nativeOnSurfaceChanged", "(II)V"},
    {kRenderer, "nativeRender", "(D)Z"},
    {kRenderer, "nativeTouchesBegin", "(IFF)V"},
    {kRenderer, "nativeTouchesMove", "(IFF)V"},
    {kRenderer, "nativeTouchesEnd", "(IFF)V"},
    {kRenderer, "nativeTouchesCancel", "(IFF)V"},
    {kRenderer, "nativeKeyDown", "(I)Z"},
    {kRenderer, "nativeOnPause", "()V"},
    {kRenderer, "nativeOnResume", "()V"},
    {kRenderer, "nativeSetPaths", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {kRenderer, "nativeSetCaBundle", "(Ljava/lang/String;)V"},
    {kAdsHandler, "interstitialFailedToLoad", "(ILjava/lang/String;)V"},
    {kAdsHandler, "bannerFailedToLoad", "(I)V"},
    {kAdsHandler, "bannerLoaded", "(I)V"},
    {kAdsHandler, "rewardUser", "()V"},
    {kAdsHandler, "showNativeMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {kAdsHandler, "signInStatus", "(I)V"},
    {kAdsHandler, "checkApplicationInstalled", "(I)V"},
    {kGameCenter, "cloudDataReceived", "(ILjava/lang/String;)V"},
};

} // namespace nativemethods
