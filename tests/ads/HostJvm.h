#pragma once

#include <jni.h>

#include <string>
#include <vector>

// The test process's Java VM, created on first use with the class path the test program was built
// with (the recording host doubles, or nothing).
JNIEnv* hostJvmEnv();

// Calls that reached the recording host since the last take, one per entry.
std::vector<std::string> takeHostCalls();

// Sets a static int field of the host double (e.g. "networkStatus").
void setHostIntField(const char* className, const char* field, int value);

// Calls a static method of a test class; false if it threw or does not exist.
bool callStaticVoid(const char* className, const char* method, const char* signature, ...);
bool callStaticBoolean(const char* className, const char* method);
