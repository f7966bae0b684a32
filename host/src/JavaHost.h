#pragma once

#include <jni.h>

#include <string>

namespace host {

// The embedded JVM with the desktop host's Java classes (org.glamzy.host.*) on its class path.
// Main thread only.
class JavaHost {
public:
    ~JavaHost();

    bool start(const std::string& classPath, std::string& error);
    JNIEnv* env() const { return env_; }

    // DesktopHost.configure; empty texts go over as null.
    bool configure(const std::string& dataDir, const std::string& backend,
                   const std::string& signedIn, const std::string& ads);
    // DesktopHost.setRuleOverrides: simulator rules the next configure adds to the ads file's.
    bool setRuleOverrides(const std::string& lines);
    // DesktopHost.loadLibrary: System.load inside the VM, so JNI_OnLoad runs and natives bind.
    bool loadLibrary(const std::string& path);
    // Binds DesktopHost.nativeSaveScreenshot to `fn`.
    bool registerScreenshot(jboolean (*fn)(JNIEnv*, jclass, jstring));
    // DesktopHost.screenshotDone: the trace says the photo was saved (`failure` null) or why not.
    void screenshotDone(const char* path, const char* failure);

    // DesktopHost.logOutputTo: the host classes' System.out is appended to the file (and still
    // printed with `echo`).
    bool logOutputTo(const std::string& path, bool echo);
    bool openTrace(const std::string& path);
    void traceWrite(const char* jsonLine);
    // Also sends the simulated answers due by then; false when the host classes failed (the
    // simulator's thread died), which the run must not outlive.
    bool setGameSeconds(double seconds);

    // DesktopHost.shutdown: the ad simulator stops, so no simulator line follows.
    void stopSimulator();
    // Stops the simulator, closes the trace and destroys the VM.
    void stop();

private:
    jclass findClass(const char* name);
    bool callStaticBoolean(jclass cls, const char* name, const char* sig, ...);
    bool checkException(const char* what);

    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    jclass desktopHost_ = nullptr;
    jclass trace_ = nullptr;
    jmethodID traceWrite_ = nullptr;
    jmethodID traceSeconds_ = nullptr;
    jmethodID screenshotDone_ = nullptr; // looked up on the first photo
};

} // namespace host
