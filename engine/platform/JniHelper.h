#pragma once

#include <jni.h>
#include <string>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr; // a local reference: the caller deletes it
    jmethodID methodID = nullptr;
};

// The bridge to the Java side. The VM is set once (JNI_OnLoad of the game library calls onLoad).
// A call of a static Java method goes through JniStaticCall (the game's host calls wrap it).
class JniHelper {
public:
    // For the library's JNI_OnLoad: keeps the VM and returns the JNI version the library needs.
    static jint onLoad(JavaVM* vm);
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread when needed (it is detached again
    // when the thread ends). Null, with a log line, when there is no VM.
    static JNIEnv* getEnv();

    // Missing class or method: false, a log line, and the Java exception of the failed lookup
    // cleared.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* method,
                                    const char* signature);

    // Conversions through UTF-16, so any text survives: NUL bytes, characters beyond the BMP,
    // and malformed UTF-8 (which becomes U+FFFD) alike. Both give ""/null for null input or VM.
    static std::string jstring2string(jstring text);
    static jstring newStringUTF(const std::string& text); // a new local reference

    // Logs (with `context`) and clears a pending exception. True when there was one.
    static bool checkAndClearException(JNIEnv* env, const char* context);
};

} // namespace engine
