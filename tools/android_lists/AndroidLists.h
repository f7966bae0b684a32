#pragma once

#include <string>
#include <vector>

// The lists of docs/android.md, made from the library's bridge tables: the native methods the Java
// side calls and the static Java methods the library calls.
namespace androidlists {

struct JavaMethod {
    std::string classPath; // "com/brivoapps/AdNetworks/AdsHandler"
    std::string name;
    std::string signature; // JNI, "(Ljava/lang/String;I)V"
    std::string caller;    // what in the library implements (natives) or calls it
};

// In the order of the tables.
std::vector<JavaMethod> nativeMethods();
std::vector<JavaMethod> javaCalls();

// The Markdown tables of the document's generated sections.
std::string nativesSection();
std::string javaCallsSection();

// Replaces the text between "<!-- generated: NAME -->" and "<!-- end: NAME -->" for each section
// (natives, java-calls). False, with `doc` unchanged, when a marker is missing.
bool fillSections(std::string& doc);

} // namespace androidlists
