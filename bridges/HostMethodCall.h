#pragma once

#include <cstdint>
#include <initializer_list>

// Calls of static host methods whose arguments are converted by the method's JNI signature: a text
// becomes a Java string, a number a jint, jlong (widened) or jboolean.
namespace hostcall {

struct Arg {
    enum class Kind { Text, Number };
    Arg(const char* value) : kind(Kind::Text), text(value) {} // NOLINT: reads like the call
    Arg(int32_t value) : kind(Kind::Number), number(value) {} // NOLINT
    Arg(int64_t value) : kind(Kind::Number), number(value) {} // NOLINT

    Kind kind;
    const char* text = nullptr;
    int64_t number = 0;
};

struct Method {
    const char* classPath;
    const char* name;
    const char* signature; // "(...)V", "(...)Z" or "(...)I"
};

// Lookup, call, exception clearing and local reference cleanup go through the engine's Java
// bridge. A missing class or method makes the call a no-op; arguments that do not fit the signature
// are refused with a log line. The boolean and int forms answer false / 0 in those cases.
void callVoid(const Method& method, std::initializer_list<Arg> args = {});
bool callBool(const Method& method, std::initializer_list<Arg> args = {});
int callInt(const Method& method, std::initializer_list<Arg> args = {});

// Asks the host activity to open a link (a web page or a store listing).
void openURL(const char* url);

} // namespace hostcall
