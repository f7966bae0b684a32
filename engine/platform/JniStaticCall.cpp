/*
 * Wraps a single JNI call from lookup to cleanup. The constructor fills the environment, class and
 * method that the rest depends on, the arg overloads turn C++ values into jvalues, and a call
 * method passes them to Java. References made along the way gather in localRefs_ and live until
 * the destructor, so the jvalues must not be used after the object is gone. After each call,
 * failed() runs before the result is used, because a pending Java exception makes that result
 * meaningless.
 */
#include "platform/JniStaticCall.h"

#include "platform/JniHelper.h"

namespace engine {
namespace {

// A zeroed jvalue with the one member the argument's Java type uses.
template <typename Member, typename Value> jvalue with(Member jvalue::*member, Value value) {
    jvalue out{};
    out.*member = static_cast<Member>(value);
    return out;
}

} // namespace

JniStaticCall::JniStaticCall(const char* classPath, const char* method, const char* signature) {
    JniMethodInfo info;
    // A failed lookup leaves every member at its null default, so found() is false and the
    // destructor has nothing to release.
    if (!JniHelper::getStaticMethodInfo(info, classPath, method, signature)) return;
    env_ = info.env;
    class_ = info.classID;
    method_ = info.methodID;
    context_ = std::string(classPath) + "." + method;
}

JniStaticCall::~JniStaticCall() {
    if (!env_) return;
    for (jobject ref : localRefs_)
        env_->DeleteLocalRef(ref);
    env_->DeleteLocalRef(class_);
}

jvalue JniStaticCall::arg(const std::string& text) {
    jvalue value{};
    value.l = JniHelper::newStringUTF(text);
    if (value.l) localRefs_.push_back(value.l);
    return value;
}

jvalue JniStaticCall::arg(const char* text) {
    // The typed null picks the jobject overload and gives Java a null; building a std::string from
    // a null pointer would be undefined.
    if (!text) return arg(jobject{nullptr});
    return arg(std::string(text));
}

jvalue JniStaticCall::arg(bool flag) {
    return with(&jvalue::z, flag ? JNI_TRUE : JNI_FALSE);
}

jvalue JniStaticCall::arg(int number) {
    return with(&jvalue::i, number);
}

jvalue JniStaticCall::arg(long number) {
    return with(&jvalue::j, number);
}

jvalue JniStaticCall::arg(long long number) {
    return with(&jvalue::j, number);
}

jvalue JniStaticCall::arg(float number) {
    return with(&jvalue::f, number);
}

jvalue JniStaticCall::arg(double number) {
    return with(&jvalue::d, number);
}

jvalue JniStaticCall::arg(jobject object) {
    return with(&jvalue::l, object);
}

jvalue JniStaticCall::arg(const std::vector<std::string>& texts) {
    jvalue value{};
    jclass stringClass = env_ ? env_->FindClass("java/lang/String") : nullptr;
    if (!stringClass) return value;
    jobjectArray array =
        env_->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
    env_->DeleteLocalRef(stringClass);
    // failed() is asked first so that an exception from the allocation is cleared even though the
    // array is null.
    if (failed() || !array) return value;
    for (size_t i = 0; i < texts.size(); ++i) {
        jstring text = JniHelper::newStringUTF(texts[i]);
        env_->SetObjectArrayElement(array, static_cast<jsize>(i), text);
        // The array keeps the string alive. Freeing the local reference on each pass stops a long
        // list from filling the local reference table.
        if (text) env_->DeleteLocalRef(text);
    }
    localRefs_.push_back(array);
    value.l = array;
    return value;
}

bool JniStaticCall::failed() {
    return JniHelper::checkAndClearException(env_, context_.c_str());
}

void JniStaticCall::callVoid(const jvalue* args) {
    env_->CallStaticVoidMethodA(class_, method_, args);
    failed();
}

bool JniStaticCall::callBool(const jvalue* args) {
    const jboolean result = env_->CallStaticBooleanMethodA(class_, method_, args);
    return !failed() && result == JNI_TRUE;
}

int JniStaticCall::callInt(const jvalue* args) {
    const jint result = env_->CallStaticIntMethodA(class_, method_, args);
    return failed() ? 0 : static_cast<int>(result);
}

std::string JniStaticCall::callString(const jvalue* args, const std::string& fallback) {
    auto result = static_cast<jstring>(env_->CallStaticObjectMethodA(class_, method_, args));
    if (failed() || !result) return fallback;
    std::string text = JniHelper::jstring2string(result);
    env_->DeleteLocalRef(result);
    return text;
}

std::vector<bool> JniStaticCall::callBoolArray(const jvalue* args) {
    auto result = static_cast<jbooleanArray>(env_->CallStaticObjectMethodA(class_, method_, args));
    if (failed() || !result) return {};
    // Copied through jboolean elements because std::vector<bool> packs its bits and has no buffer
    // that JNI could fill.
    std::vector<jboolean> elements(static_cast<size_t>(env_->GetArrayLength(result)));
    if (!elements.empty())
        env_->GetBooleanArrayRegion(result, 0, static_cast<jsize>(elements.size()),
                                    elements.data());
    env_->DeleteLocalRef(result);
    std::vector<bool> answers;
    for (jboolean element : elements)
        answers.push_back(element == JNI_TRUE);
    return answers;
}

} // namespace engine
