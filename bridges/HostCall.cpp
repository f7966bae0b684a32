/*
 * Calls static Java methods directly through JNI, converting the arguments by the method's
 * signature. The public functions each name the return letter they expect, which is compared with
 * the signature before any JNI work. Then invoke gets the thread's environment, looks up the class
 * and the method, builds the argument array and makes the call. A step that fails ends the call
 * with 0, and the local references made so far are released on the way out.
 */
#include "bridges/HostCall.h"

#include <jni.h>

#include <string>
#include <vector>

#include "bridges/HostJniEnv.h"
#include "core/Log.h"

namespace {

// Local references made for one call, deleted when it ends.
class LocalRefs {
public:
    explicit LocalRefs(JNIEnv* env) : env_(env) {}
    // A copy would delete the same references a second time.
    LocalRefs(const LocalRefs&) = delete;
    LocalRefs& operator=(const LocalRefs&) = delete;
    // Runs on every way out of invoke. On a native thread that does not return to Java, the
    // references would otherwise pile up.
    ~LocalRefs() {
        for (jobject ref : refs_)
            env_->DeleteLocalRef(ref);
    }
    // Hands the reference back so that a JNI call can be wrapped in place; null passes through
    // unrecorded.
    template <typename T> T keep(T ref) {
        if (ref) refs_.push_back(ref);
        return ref;
    }

private:
    JNIEnv* env_;
    std::vector<jobject> refs_;
};

// True when an exception was pending. It has to be cleared before further JNI work, as most JNI
// functions must not be called while one is pending.
bool clearException(JNIEnv* env, const HostMethod& method, const char* stage) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    engine::log("Host call %s.%s: Java exception while %s", method.classPath, method.name, stage);
    return true;
}

// Converts the arguments by the parameter list of the signature; false when they do not fit.
bool buildArguments(JNIEnv* env, LocalRefs& refs, const HostMethod& method,
                    std::initializer_list<HostArg> args, std::vector<jvalue>& out) {
    // The signature and the arguments are walked in step. With "(Ljava/lang/String;I)V" and {"a",
    // 5}, the first round takes the text and moves p past the ';', the second stores 5 as a jint,
    // and p stops at ')' with no argument left, which fits.
    const char* p = method.signature;
    if (*p++ != '(') return false;
    auto arg = args.begin();
    while (*p && *p != ')') {
        if (arg == args.end()) return false;
        jvalue value{};
        const char type = *p;
        if (type == 'L') {
            const char* end = p;
            while (*end && *end != ';')
                ++end;
            // String is the only object type accepted; an array's '[' ends in the default case
            // below and is refused.
            if (!*end || std::string(p, end + 1) != "Ljava/lang/String;") return false;
            if (arg->kind != HostArg::Kind::Text) return false;
            // A null text becomes a Java null and is not given to NewStringUTF, which needs a real
            // string.
            value.l = arg->text ? refs.keep(env->NewStringUTF(arg->text)) : nullptr;
            p = end + 1;
        } else {
            if (arg->kind != HostArg::Kind::Number) return false;
            switch (type) {
            case 'I':
                value.i = static_cast<jint>(arg->number);
                break;
            case 'J':
                value.j = static_cast<jlong>(arg->number);
                break;
            case 'Z':
                value.z = arg->number ? JNI_TRUE : JNI_FALSE;
                break;
            default:
                return false;
            }
            ++p;
        }
        out.push_back(value);
        ++arg;
    }
    // Both must end together: this refuses surplus arguments and a signature without its ')'.
    return *p == ')' && arg == args.end();
}

// Returns the call's result (0 for a void method, 0 or 1 for a boolean), 0 when nothing was called.
int invoke(const HostMethod& method, std::initializer_list<HostArg> args, char returnType) {
    JNIEnv* env = hostJniEnv();
    if (!env) return false;
    LocalRefs refs(env);
    jclass cls = refs.keep(env->FindClass(method.classPath));
    if (!cls) {
        // A failed lookup leaves a Java exception pending, which must not reach the next JNI call.
        env->ExceptionClear();
        engine::log("Host call: class %s not found", method.classPath);
        return false;
    }
    jmethodID id = env->GetStaticMethodID(cls, method.name, method.signature);
    if (!id) {
        env->ExceptionClear();
        engine::log("Host call: static method %s.%s%s not found", method.classPath, method.name,
                    method.signature);
        return false;
    }
    std::vector<jvalue> values;
    if (!buildArguments(env, refs, method, args, values)) {
        engine::log("Host call %s.%s: arguments do not fit %s", method.classPath, method.name,
                    method.signature);
        return false;
    }
    int result = 0;
    if (returnType == 'Z') {
        result = env->CallStaticBooleanMethodA(cls, id, values.data()) == JNI_TRUE ? 1 : 0;
    } else if (returnType == 'I') {
        result = env->CallStaticIntMethodA(cls, id, values.data());
    } else {
        env->CallStaticVoidMethodA(cls, id, values.data());
    }
    // After an exception the returned value means nothing, so it is replaced by 0.
    if (clearException(env, method, "calling")) return 0;
    return result;
}

// The character after ')': 'V' for "()V", 'L' for a string. Without a ')' it is '\0', which equals
// none of the expected letters.
char returnTypeOf(const HostMethod& method) {
    const char* close = method.signature;
    while (*close && *close != ')')
        ++close;
    return *close ? close[1] : '\0';
}

// Calls only when the signature returns what the caller expects.
int invokeReturning(char expected, const HostMethod& method, std::initializer_list<HostArg> args) {
    // JNI needs the call function that matches the declared return type, so a mismatch stops here,
    // before the lookup.
    if (returnTypeOf(method) != expected) {
        engine::log("Host call %s.%s: %s does not return %c", method.classPath, method.name,
                    method.signature, expected);
        return 0;
    }
    return invoke(method, args, expected);
}

} // namespace

void callHostVoid(const HostMethod& method, std::initializer_list<HostArg> args) {
    invokeReturning('V', method, args);
}

bool callHostBool(const HostMethod& method, std::initializer_list<HostArg> args) {
    return invokeReturning('Z', method, args) != 0;
}

int callHostInt(const HostMethod& method, std::initializer_list<HostArg> args) {
    return invokeReturning('I', method, args);
}
