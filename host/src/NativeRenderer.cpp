/*
 * Turns the host's surface, frame, touch, key and path events into static Java calls. bind must
 * succeed first: it caches the environment, a global class reference and one method id per Method
 * value. The public methods cast their arguments to JNI types and go through callVoid or
 * callBoolean, which index ids_ and then let check report and clear an exception, so the next JNI
 * call starts with none pending.
 */
#include "NativeRenderer.h"

#include <cstdio>

namespace host {
namespace {

constexpr char kRendererClass[] = "org/glamzy/engine/EngineRenderer";

struct MethodInfo {
    const char* name;
    const char* signature;
};

// In the order of NativeRenderer::Method; the library's table is jni/NativeMethods.h.
constexpr MethodInfo kMethods[] = {
    {"nativeInit", "(II)V"},
    {"nativeOnSurfaceChanged", "(II)V"},
    {"nativeRender", "(D)Z"},
    {"nativeTouchesBegin", "(IFF)V"},
    {"nativeTouchesMove", "(IFF)V"},
    {"nativeTouchesEnd", "(IFF)V"},
    {"nativeTouchesCancel", "(IFF)V"},
    {"nativeKeyDown", "(I)Z"},
    {"nativeOnPause", "()V"},
    {"nativeOnResume", "()V"},
    {"nativeSetPaths", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"nativeSetCaBundle", "(Ljava/lang/String;)V"},
};

// A new local Java string, or null for an empty text.
jstring javaText(JNIEnv* env, const std::string& text) {
    return text.empty() ? nullptr : env->NewStringUTF(text.c_str());
}

} // namespace

bool NativeRenderer::bind(JNIEnv* env, std::string& error) {
    // Catches a missing or extra row, but not two swapped ones: the order of kMethods must still
    // follow the enum by hand.
    static_assert(sizeof kMethods / sizeof kMethods[0] == MethodCount, "one row per method");
    env_ = env;
    jclass local = env->FindClass(kRendererClass);
    if (!local) {
        // A failed lookup leaves a Java exception pending, and it has to go before further JNI
        // calls.
        env->ExceptionClear();
        error = std::string("the host jar has no ") + kRendererClass;
        return false;
    }
    // A local reference is tied to its frame and thread; the global one also keeps the class
    // loaded, and with it the method ids valid.
    class_ = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    for (int i = 0; i < MethodCount; ++i) {
        // This finds only the Java declaration. A native without an implementation shows up at its
        // first call, in check.
        ids_[i] = env->GetStaticMethodID(class_, kMethods[i].name, kMethods[i].signature);
        if (!ids_[i]) {
            env->ExceptionClear();
            error = std::string(kRendererClass) + " declares no " + kMethods[i].name +
                    kMethods[i].signature;
            return false;
        }
    }
    return true;
}

void NativeRenderer::check(Method method) {
    // A native bound to nothing throws UnsatisfiedLinkError: the library lacks it.
    if (!env_->ExceptionCheck()) return;
    std::fprintf(stderr, "glamzy: %s.%s failed\n", kRendererClass, kMethods[method].name);
    env_->ExceptionDescribe();
    env_->ExceptionClear();
}

template <typename... Args> void NativeRenderer::callVoid(Method method, Args... args) {
    if (!class_) return;
    env_->CallStaticVoidMethod(class_, ids_[method], args...);
    check(method);
}

template <typename... Args> bool NativeRenderer::callBoolean(Method method, Args... args) {
    // Unbound, the answer is false, which a caller of render reads as the end of the game.
    if (!class_) return false;
    const jboolean result = env_->CallStaticBooleanMethod(class_, ids_[method], args...);
    check(method);
    return result == JNI_TRUE;
}

void NativeRenderer::surfaceCreated(int width, int height) {
    callVoid(Init, static_cast<jint>(width), static_cast<jint>(height));
}

void NativeRenderer::surfaceChanged(int width, int height) {
    callVoid(SurfaceChanged, static_cast<jint>(width), static_cast<jint>(height));
}

bool NativeRenderer::render(double seconds) {
    return callBoolean(Render, static_cast<jdouble>(seconds));
}

void NativeRenderer::touch(Touch phase, int id, float x, float y) {
    // Indexed by Touch, so both orders must agree: End is 2, which picks TouchesEnd and its
    // "(IFF)V" row.
    static constexpr Method kByPhase[] = {TouchesBegin, TouchesMove, TouchesEnd, TouchesCancel};
    // Floats are promoted to double through the varargs, as JNI expects of a jfloat.
    callVoid(kByPhase[phase], static_cast<jint>(id), static_cast<double>(x),
             static_cast<double>(y));
}

bool NativeRenderer::keyDown(int keyCode) {
    return callBoolean(KeyDown, static_cast<jint>(keyCode));
}

void NativeRenderer::pause() {
    callVoid(OnPause);
}

void NativeRenderer::resume() {
    callVoid(OnResume);
}

void NativeRenderer::setPaths(const std::string& resourceRoot, const std::string& writablePath) {
    // Must precede javaText, which would use env_ while it is still null.
    if (!class_) return;
    jstring root = javaText(env_, resourceRoot), writable = javaText(env_, writablePath);
    callVoid(SetPaths, root, writable);
    // Native code that doesn't return to Java has to free its local references itself, or they
    // pile up.
    for (jstring s : {root, writable})
        if (s) env_->DeleteLocalRef(s);
}

void NativeRenderer::setCaBundle(const std::string& path) {
    if (!class_) return;
    jstring text = javaText(env_, path);
    callVoid(SetCaBundle, text);
    if (text) env_->DeleteLocalRef(text);
}

} // namespace host
