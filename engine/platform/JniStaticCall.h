#pragma once

#include <jni.h>
#include <string>
#include <vector>

namespace engine {

// One call of a static Java method: looks the method up, converts the arguments, calls, and on
// destruction deletes every local reference it made. A pending Java exception is logged and
// cleared after the lookup and after the call. The one route of every static call: the game's
// host calls (bridges/HostMethodCall) are built on it.
class JniStaticCall {
public:
    JniStaticCall(const char* classPath, const char* method, const char* signature);
    ~JniStaticCall();
    JniStaticCall(const JniStaticCall&) = delete;
    JniStaticCall& operator=(const JniStaticCall&) = delete;

    bool found() const { return method_ != nullptr; }

    jvalue arg(const std::string& text);
    jvalue arg(const char* text);
    jvalue arg(bool value);
    jvalue arg(int value);
    jvalue arg(long value);
    jvalue arg(long long value);
    jvalue arg(float value);
    jvalue arg(double value);
    jvalue arg(jobject object); // not owned
    // A String[] of the texts; null when the array cannot be made.
    jvalue arg(const std::vector<std::string>& texts);

    // Each returns the neutral value when the method is missing or threw.
    void callVoid(const jvalue* args);
    bool callBool(const jvalue* args);
    int callInt(const jvalue* args);
    // `fallback` also stands for a null result.
    std::string callString(const jvalue* args, const std::string& fallback);
    // For a method returning boolean[]: its elements; empty for a null result as well.
    std::vector<bool> callBoolArray(const jvalue* args);

private:
    bool failed(); // logs and clears a pending exception

    std::string context_;
    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
    std::vector<jobject> localRefs_;
};

} // namespace engine
