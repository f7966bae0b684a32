#pragma once

#include <string>

// JNI's spelling of names and signatures, for the lists of docs/android.md and their test.
namespace jninames {

// The exported C function of a native method: Java_<class>_<method>, each part mangled the way
// the JVM looks it up ("_" becomes "_1", a non-ASCII character "_0xxxx", "/" becomes "_").
std::string exportedFunction(const std::string& classPath, const std::string& method);

// "com/brivoapps/AdNetworks/AdsHandler" as Java writes it: "com.brivoapps.AdNetworks.AdsHandler".
std::string javaClassName(const std::string& classPath);

// A Java declaration of a static method with that signature, e.g. "static void
// fetch(String, int)" for "(Ljava/lang/String;I)V"; `native` adds the keyword. Empty for a
// signature that does not parse.
std::string javaDeclaration(const std::string& name, const std::string& signature, bool native);

} // namespace jninames
