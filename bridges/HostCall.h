#pragma once

#include <cstdint>
#include <initializer_list>

// One argument of a host call; the method's JNI signature decides how it is passed
// (a text becomes a Java string, a number a jint, jlong or jboolean).
struct HostArg {
    enum class Kind { Text, Number };
    HostArg(const char* value) : kind(Kind::Text), text(value) {} // NOLINT: reads like the call
    HostArg(int32_t value) : kind(Kind::Number), number(value) {} // NOLINT
    HostArg(int64_t value) : kind(Kind::Number), number(value) {} // NOLINT

    Kind kind;
    const char* text = nullptr;
    int64_t number = 0;
};

// A static method of a host Java class.
struct HostMethod {
    const char* classPath;
    const char* name;
    const char* signature; // "(...)V", "(...)Z" or "(...)I"
};

// Looks the method up and calls it with the arguments in signature order, then drops every local
// reference. A missing class or method, or arguments that do not fit the signature, make the call a
// logged no-op; a Java exception is cleared. The boolean form answers false in those cases.
void callHostVoid(const HostMethod& method, std::initializer_list<HostArg> args = {});
bool callHostBool(const HostMethod& method, std::initializer_list<HostArg> args = {});
int callHostInt(const HostMethod& method,
                std::initializer_list<HostArg> args = {}); // 0 when not called
