#pragma once

#include <jni.h>

// The JNI environment of the calling thread, or null when no Java VM is running.
JNIEnv* hostJniEnv();
