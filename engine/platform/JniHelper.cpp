/*
 * Looks up Java classes and static methods for native code, turns Java exceptions into log lines
 * and converts strings between UTF-8 and Java's UTF-16. The VM must be set first, through onLoad()
 * or setJavaVM(), since getEnv() takes each thread's environment from it and attaches threads the
 * VM does not know. getStaticMethodInfo() and resolveAtLoad() share one cache of classes and
 * method ids, guarded by a mutex, so what was resolved at load serves later calls from other
 * threads.
 */
#include "platform/JniHelper.h"

#include "core/Log.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::atomic<JavaVM*> javaVM{nullptr};

// Classes (global references) and static method ids found so far, for the process's VM. Filled
// at load and by later lookups from any thread; never released (the classes stay loaded anyway).
struct Resolved {
    // Guards both maps, and is not held during JNI lookups: these can run Java code, such as a
    // static initialiser, which may call back into native code that needs the same lock.
    std::mutex mutex;
    std::map<std::string, jclass> classes;
    std::map<std::string, jmethodID> methods; // "class.name(signature)"
};

Resolved& resolved() {
    static Resolved* r = new Resolved(); // never destroyed: any thread may look up at exit
    return *r;
}

// The class as a global reference: kept, or found now with this thread's class loader.
jclass classFor(JNIEnv* env, const char* classPath) {
    Resolved& r = resolved();
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        auto known = r.classes.find(classPath);
        // The cache owns this global reference; callers must not delete it.
        if (known != r.classes.end()) return known->second;
    }
    jclass local = env->FindClass(classPath);
    if (!local) {
        // A failed lookup leaves an exception pending, and few JNI calls are allowed until it is
        // cleared. The failure is not stored, so a later call tries again.
        env->ExceptionClear();
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) return nullptr;
    std::lock_guard<std::mutex> lock(r.mutex);
    auto [entry, added] = r.classes.emplace(classPath, global);
    if (!added) env->DeleteGlobalRef(global); // another thread kept it first
    return entry->second;
}

jmethodID staticMethodFor(JNIEnv* env, jclass cls, const char* classPath, const char* method,
                          const char* signature) {
    // For class "a/B", method "run" and signature "()V" the key is "a/B.run()V"; the signature
    // keeps overloads apart.
    const std::string key = std::string(classPath) + "." + method + signature;
    Resolved& r = resolved();
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        auto known = r.methods.find(key);
        if (known != r.methods.end()) return known->second;
    }
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    if (!id) {
        env->ExceptionClear();
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(r.mutex);
    // Two threads may both get here with the same id. The second emplace changes nothing, and an
    // id, unlike a reference, needs no release.
    r.methods.emplace(key, id);
    return id;
}

// Detaches, at thread exit, a thread that getEnv attached.
struct ThreadDetacher {
    // Stays null on threads that were attached already, such as Java's own, which are not ours to
    // detach.
    JavaVM* vm = nullptr;
    ~ThreadDetacher() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadDetacher detacher;

// Expects a code point up to U+10FFFF that is no surrogate. U+20AC takes the three-byte branch and
// becomes e2 82 ac.
void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// Above U+FFFF a character needs two units: U+1F600 less 0x10000 is 0xf600, whose upper ten bits
// give d83d and lower ten de00.
void appendUtf16(std::vector<jchar>& out, uint32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<jchar>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<jchar>(0xd800 + (c >> 10)));
        out.push_back(static_cast<jchar>(0xdc00 + (c & 0x3ff)));
    }
}

// Strict UTF-8 decoding: overlong forms, surrogates and truncated sequences become U+FFFD.
std::vector<jchar> utf8ToUtf16(const std::string& text) {
    std::vector<jchar> out;
    // Enough for any input: one to three bytes give one unit, four bytes give two at most, and
    // each invalid piece gives one.
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        uint32_t c = 0xfffd;
        size_t length = 1;
        size_t extra = 0;
        // The smallest value that needs this many bytes. Anything lower is an overlong form: c0 80
        // decodes to 0, below 0x80, and is replaced.
        uint32_t minimum = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xe0) == 0xc0) {
            extra = 1, minimum = 0x80, c = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            extra = 2, minimum = 0x800, c = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            extra = 3, minimum = 0x10000, c = lead & 0x07;
        } else {
            c = 0xfffd;
        }
        if (extra > 0) {
            size_t k = 1;
            while (k <= extra && i + k < size && (bytes[i + k] & 0xc0) == 0x80) {
                c = (c << 6) | (bytes[i + k] & 0x3f);
                ++k;
            }
            // Steps over the lead and the good continuation bytes only, so the byte that broke the
            // sequence is decoded afresh: e2 82 41 gives U+FFFD and then "A".
            length = k;
            if (k <= extra || c < minimum || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) {
                c = 0xfffd;
            }
        }
        appendUtf16(out, c);
        i += length;
    }
    return out;
}

std::string utf16ToUtf8(const jchar* chars, size_t size) {
    std::string out;
    out.reserve(size);
    for (size_t i = 0; i < size; ++i) {
        uint32_t c = chars[i];
        if (c >= 0xd800 && c <= 0xdbff && i + 1 < size && chars[i + 1] >= 0xdc00 &&
            chars[i + 1] <= 0xdfff) {
            // Reverses appendUtf16(): d83d de00 gives 0x10000 + 0xf400 + 0x200 = 0x1f600. The
            // extra step of `i` skips the low half.
            c = 0x10000 + ((c - 0xd800) << 10) + (chars[i + 1] - 0xdc00);
            ++i;
        } else if (c >= 0xd800 && c <= 0xdfff) {
            c = 0xfffd; // a lone surrogate has no UTF-8 form
        }
        appendUtf8(out, c);
    }
    return out;
}

} // namespace

jint JniHelper::onLoad(JavaVM* vm) {
    setJavaVM(vm);
    return JNI_VERSION_1_4;
}

void JniHelper::setJavaVM(JavaVM* vm) {
    // Setting the same VM again keeps the cache.
    if (javaVM.exchange(vm) == vm) return;
    // References of another VM mean nothing in this one.
    Resolved& r = resolved();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.classes.clear();
    r.methods.clear();
}

// Call it after the VM is set, on a thread whose class loader knows the game's classes. A thread
// attached from native code searches with the system loader, which does not find them, and so
// depends on what was cached here.
void JniHelper::resolveAtLoad(const JniMethodName* methods, size_t count) {
    JNIEnv* env = getEnv();
    if (!env) return;
    // What is missing now is logged when the game calls it, as any failed lookup is.
    for (size_t i = 0; i < count; ++i) {
        const JniMethodName& m = methods[i];
        jclass cls = m.classPath ? classFor(env, m.classPath) : nullptr;
        if (cls && m.name && m.signature)
            staticMethodFor(env, cls, m.classPath, m.name, m.signature);
    }
}

JavaVM* JniHelper::getJavaVM() {
    return javaVM;
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = javaVM;
    if (!vm) {
        log("JniHelper: no Java VM");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (state == JNI_OK) return env;
    if (state == JNI_EDETACHED &&
        vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        // Set only after our own attach. Later calls on this thread get JNI_OK above, so it is
        // attached once and detached once.
        detacher.vm = vm;
        return env;
    }
    log("JniHelper: can not get a JNI environment for this thread");
    return nullptr;
}

bool JniHelper::checkAndClearException(JNIEnv* env, const char* context) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable exception = env->ExceptionOccurred();
    // Cleared before the description is fetched, because FindClass and the calls after it must not
    // run with an exception pending. The local reference keeps the exception object alive.
    env->ExceptionClear();
    std::string description = "(no description)";
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString =
        throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto text = static_cast<jstring>(env->CallObjectMethod(exception, toString));
        // toString() may itself throw; that exception is dropped and the default description
        // stays.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (text) {
            description = jstring2string(text);
            env->DeleteLocalRef(text);
        }
    }
    // Clears what a failed FindClass or GetMethodID above may have left.
    env->ExceptionClear();
    if (throwable) env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(exception);
    log("JniHelper: Java exception in %s: %s", context, description.c_str());
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* method,
                                    const char* signature) {
    // Reset first, so a failed lookup leaves no values of an earlier one behind.
    info = JniMethodInfo{};
    JNIEnv* env = getEnv();
    if (!env || !classPath || !method || !signature) return false;
    jclass cls = classFor(env, classPath);
    if (!cls) {
        log("JniHelper: class not found: %s", classPath);
        return false;
    }
    jmethodID id = staticMethodFor(env, cls, classPath, method, signature);
    if (!id) {
        log("JniHelper: static method not found: %s.%s%s", classPath, method, signature);
        return false;
    }
    // A local reference of the caller's own: deleting it leaves the cached global one intact. Like
    // `env`, it is valid on this thread only.
    jclass found = static_cast<jclass>(env->NewLocalRef(cls));
    info.env = env;
    info.classID = found;
    info.methodID = id;
    return true;
}

// Leaves `text` to the caller to release. GetStringRegion copies the units out, so nothing has to
// be handed back to the VM.
std::string JniHelper::jstring2string(jstring text) {
    JNIEnv* env = text ? getEnv() : nullptr;
    if (!env) return "";
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> chars(static_cast<size_t>(length));
    env->GetStringRegion(text, 0, length, chars.data());
    return utf16ToUtf8(chars.data(), chars.size());
}

// Goes through UTF-16 because JNI's NewStringUTF expects a modified UTF-8 that writes NUL and
// characters above U+FFFF differently. The result is a local reference, or null with the exception
// logged and cleared.
jstring JniHelper::newStringUTF(const std::string& text) {
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    const std::vector<jchar> chars = utf8ToUtf16(text);
    jstring result = env->NewString(chars.data(), static_cast<jsize>(chars.size()));
    if (!result) checkAndClearException(env, "newStringUTF");
    return result;
}

} // namespace engine
