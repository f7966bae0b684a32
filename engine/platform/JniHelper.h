#pragma once

#include <jni.h>
#include <string>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr; // a local reference: the caller deletes it
    jmethodID methodID = nullptr;
};

// A static Java method the library calls, by class path, name and JNI signature.
struct JniMethodName {
    const char* classPath;
    const char* name;
    const char* signature;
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

    // For JNI_OnLoad, on the thread that loads the library: resolves the classes and static
    // methods the library will call into global references and ids, kept for the process. On a
    // phone only that thread's FindClass sees the app's classes (through the loader of the class
    // that loaded the library); a thread the library attaches later sees the system's alone.
    // Missing ones are looked up again (and logged) when called.
    static void resolveAtLoad(const JniMethodName* methods, size_t count);

    // From what resolveAtLoad or an earlier call found, else looked up now (and kept when found).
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
