#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// Calls of static host methods whose arguments are converted by the method's JNI signature: a text
// becomes a Java string, a number a jint, jlong (widened) or jboolean. The one helper behind every
// host call of the game (the service bridges' table in HostBridge.cpp and the ad bridges).
namespace hostcall {

struct Arg {
    enum class Kind { Text, Number };
    Arg(const char* value) : kind(Kind::Text), text(value) {} // NOLINT: reads like the call
    // The text must outlive the call (a temporary lives to the end of the call's statement).
    Arg(const std::string& value) : kind(Kind::Text), text(value.c_str()) {} // NOLINT
    Arg(int32_t value) : kind(Kind::Number), number(value) {}                // NOLINT
    Arg(int64_t value) : kind(Kind::Number), number(value) {}                // NOLINT

    Kind kind;
    const char* text = nullptr;
    int64_t number = 0;
};

struct Method {
    const char* classPath;
    const char* name;
    const char* signature; // "(...)V", "(...)Z", "(...)I" or "(...)Ljava/lang/String;"
};

// The host activity's link opener (openURL below).
inline constexpr Method kOpenURL = {"org/glamzy/engine/EngineActivity", "openURL",
                                    "(Ljava/lang/String;)V"};

// What a call answered: the member its return type fills.
struct Result {
    bool boolean = false;
    int32_t integer = 0;
    std::string text;
};

// Lookup, call, exception clearing and local reference cleanup go through the engine's Java
// bridge. A missing class or method makes the call a no-op; arguments that do not fit the signature
// are refused with a log line. In those cases the result keeps its neutral values (false, 0, and
// `textFallback`, which also stands for a null string).
Result call(const Method& method, std::initializer_list<Arg> args = {},
            const std::string& textFallback = "");
// The same, refusing a method of another return type.
void callVoid(const Method& method, std::initializer_list<Arg> args = {});
bool callBool(const Method& method, std::initializer_list<Arg> args = {});
int callInt(const Method& method, std::initializer_list<Arg> args = {});

// A method taking a String[] and answering boolean[] ("([Ljava/lang/String;)[Z"): its answers,
// or nothing when the method is missing, of another signature or threw, so the caller can ask
// another way.
std::optional<std::vector<bool>> callBoolsForTexts(const Method& method,
                                                   const std::vector<std::string>& texts);

// Asks the host activity to open a link (a web page or a store listing).
void openURL(const char* url);

} // namespace hostcall
