/*
 * Turns the library's two bridge tables into Markdown tables and puts them between the markers of
 * a document. nativeMethods() and javaCalls() bring both sources into the same row type, table()
 * renders the rows, and fillSections() runs each entry of kSections against its pair of markers.
 */
#include "AndroidLists.h"

#include "HostMethods.h"
#include "JniNames.h"
#include "NativeMethods.h"

namespace androidlists {
namespace {

std::string code(const std::string& text) {
    return "`" + text + "`";
}

// The last column is written as it comes, so a caller that wants it as code must wrap it
// beforehand, as nativeMethods() does.
std::string table(const std::vector<JavaMethod>& methods, bool native, const char* callerColumn) {
    std::string out = "| Java class | Java declaration | JNI signature | ";
    out += callerColumn;
    out += " |\n|---|---|---|---|\n";
    for (const JavaMethod& m : methods) {
        out += "| " + code(jninames::javaClassName(m.classPath)) + " | " +
               code(jninames::javaDeclaration(m.name, m.signature, native)) + " | " +
               code(m.signature) + " | " + m.caller + " |\n";
    }
    return out;
}

struct Section {
    const char* name;
    std::string (*make)();
};

constexpr Section kSections[] = {
    {"natives", nativesSection},
    {"java-calls", javaCallsSection},
};

} // namespace

std::vector<JavaMethod> nativeMethods() {
    std::vector<JavaMethod> out;
    for (const nativemethods::NativeMethod& m : nativemethods::kNativeMethods) {
        out.push_back({m.classPath, m.name, m.signature,
                       code(jninames::exportedFunction(m.classPath, m.name))});
    }
    return out;
}

std::vector<JavaMethod> javaCalls() {
    std::vector<JavaMethod> out;
    hostmethods::forEach(
        [&out](const char* classPath, const char* name, const char* signature, const char* caller) {
            out.push_back({classPath, name, signature, caller});
        });
    return out;
}

std::string nativesSection() {
    return table(nativeMethods(), true, "Exported function");
}

std::string javaCallsSection() {
    return table(javaCalls(), false, "Called by");
}

bool fillSections(std::string& doc) {
    // Work goes on in a copy, so a marker missing from the second section also leaves `doc`
    // untouched.
    std::string out = doc;
    for (const Section& section : kSections) {
        const std::string begin = std::string("<!-- generated: ") + section.name + " -->\n";
        const std::string end = std::string("<!-- end: ") + section.name + " -->";
        const size_t from = out.find(begin);
        // The search starts at the opening marker, so an end marker further up is not taken. A
        // missing opening marker carries npos into `to`, and one check covers both.
        const size_t to = from == std::string::npos ? from : out.find(end, from);
        if (to == std::string::npos) return false;
        // Both markers stay, so the document can be filled again.
        out.replace(from + begin.size(), to - from - begin.size(), section.make());
    }
    doc = std::move(out);
    return true;
}

} // namespace androidlists
