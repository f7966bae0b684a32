#pragma once

#include <jni.h>

#include <string>

namespace host {

// The engine renderer's natives (org.glamzy.engine.EngineRenderer), called through the JVM the
// way a phone's GL view calls them: every surface, frame, touch and key of the host goes this
// way, so the host proves the names and signatures an app binds. Main thread only.
class NativeRenderer {
public:
    enum Touch { Begin, Move, End, Cancel };
    // Android's key codes.
    static constexpr int kKeyBack = 4;
    static constexpr int kKeyMenu = 82;

    // Finds the class and its natives in the VM the library was loaded into; false with `error`.
    bool bind(JNIEnv* env, std::string& error);

    void surfaceCreated(int width, int height);
    void surfaceChanged(int width, int height);
    // One frame, `seconds` after the last; false once the game has ended.
    bool render(double seconds);
    // Surface pixels from the top left.
    void touch(Touch phase, int id, float x, float y);
    bool keyDown(int keyCode);
    void pause();
    void resume();
    // Empty texts go over as null (keep).
    void setPaths(const std::string& resourceRoot, const std::string& writablePath);
    void setCaBundle(const std::string& path);

private:
    enum Method {
        Init,
        SurfaceChanged,
        Render,
        TouchesBegin,
        TouchesMove,
        TouchesEnd,
        TouchesCancel,
        KeyDown,
        OnPause,
        OnResume,
        SetPaths,
        SetCaBundle,
        MethodCount
    };
    // Templates rather than C varargs: a va_start after an enum parameter is undefined.
    template <typename... Args> void callVoid(Method method, Args... args);
    template <typename... Args> bool callBoolean(Method method, Args... args);
    void check(Method method);

    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr; // a global reference
    jmethodID ids_[MethodCount] = {};
};

} // namespace host
