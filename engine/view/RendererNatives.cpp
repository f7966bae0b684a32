#include <jni.h>

#include <string>

#include "platform/HttpClient.h"
#include "platform/JniHelper.h"
#include "view/GLView.h"

// The natives of the engine's renderer class (org.glamzy.engine.EngineRenderer), which the app's
// GL view calls on its GL thread, the game's main thread: the surface, every frame, the touches
// and keys, the lifecycle and the paths the app knows. Touch coordinates are surface pixels from
// the top left, as the view reports them.

using engine::GLView;

namespace {

std::string text(jstring value) {
    return value ? engine::JniHelper::jstring2string(value) : std::string();
}

} // namespace

extern "C" {

// The surface was created, first or again after the context was lost: a renderer for it, then
// (the first time) the game's launch.
JNIEXPORT void JNICALL Java_org_glamzy_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                        jint height) {
    GLView::getInstance()->surfaceCreated(width, height);
    engine::launchApplication();
}

JNIEXPORT void JNICALL Java_org_glamzy_engine_EngineRenderer_nativeOnSurfaceChanged(JNIEnv*, jclass,
                                                                                    jint width,
                                                                                    jint height) {
    GLView::getInstance()->surfaceChanged(width, height);
}

// One frame, `seconds` after the previous one. False once the game has ended (the app finishes).
JNIEXPORT jboolean JNICALL Java_org_glamzy_engine_EngineRenderer_nativeRender(JNIEnv*, jclass,
                                                                              jdouble seconds) {
    return GLView::getInstance()->drawFrame(seconds) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_glamzy_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass,
                                                                                jint id, jfloat x,
                                                                                jfloat y) {
    GLView::getInstance()->touch(GLView::TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_org_glamzy_engine_EngineRenderer_nativeTouchesMove(JNIEnv*, jclass,
                                                                               jint id, jfloat x,
                                                                               jfloat y) {
    GLView::getInstance()->touch(GLView::TouchPhase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_org_glamzy_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass,
                                                                              jint id, jfloat x,
                                                                              jfloat y) {
    GLView::getInstance()->touch(GLView::TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_org_glamzy_engine_EngineRenderer_nativeTouchesCancel(JNIEnv*, jclass,
                                                                                 jint id, jfloat x,
                                                                                 jfloat y) {
    GLView::getInstance()->touch(GLView::TouchPhase::Cancelled, id, x, y);
}

// Android's key code; true when the game took the key (back, menu).
JNIEXPORT jboolean JNICALL Java_org_glamzy_engine_EngineRenderer_nativeKeyDown(JNIEnv*, jclass,
                                                                               jint keyCode) {
    return GLView::getInstance()->keyDown(keyCode) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_glamzy_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    GLView::getInstance()->pause();
}

JNIEXPORT void JNICALL Java_org_glamzy_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    GLView::getInstance()->resume();
}

// Where the pack's files are (the resource root) and the app's own files directory; null keeps.
JNIEXPORT void JNICALL Java_org_glamzy_engine_EngineRenderer_nativeSetPaths(JNIEnv*, jclass,
                                                                            jstring resourceRoot,
                                                                            jstring writablePath) {
    GLView::getInstance()->setPaths(text(resourceRoot), text(writablePath));
}

// The CA certificates TLS checks servers against: a bundle file or a directory of them (a phone's
// /system/etc/security/cacerts). Null or empty: libcurl's built-in default.
JNIEXPORT void JNICALL Java_org_glamzy_engine_EngineRenderer_nativeSetCaBundle(JNIEnv*, jclass,
                                                                               jstring path) {
    engine::HttpClient::getInstance()->setCaCertificates(text(path));
}

} // extern "C"
