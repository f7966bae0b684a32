/*
 * Turns JNI class paths, method names and signatures into exported C function names and Java
 * source spelling. A declaration is read left to right with one shared position, which javaType
 * moves past each type it reads. An empty string means failure at every level of that parse and is
 * passed up to the caller.
 */
#include "JniNames.h"

#include <cstdio>

namespace jninames {
namespace {

// A slash and an underscore must stay distinct: "my_app/Foo" becomes "my_1app_Foo". A character
// such as "$" (0x24) becomes "_00024".
std::string mangle(const std::string& text) {
    std::string out;
    // Unsigned, so that a byte above 127 does not turn negative and print as more than four hex
    // digits, which would not fit the buffer.
    for (unsigned char c : text) {
        if (c == '/') {
            out += '_';
        } else if (c == '_') {
            out += "_1";
        } else if (c == ';') {
            out += "_2";
        } else if (c == '[') {
            out += "_3";
        } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            out += static_cast<char>(c);
        } else {
            // The names here are ASCII; anything else would be a UTF-16 unit, not a byte.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "_0%04x", c);
            out += escaped;
        }
    }
    return out;
}

// One type of a signature from `pos` on, as Java writes it; empty when it does not parse.
std::string javaType(const std::string& signature, size_t& pos) {
    if (pos >= signature.size()) return "";
    const char c = signature[pos++];
    switch (c) {
    case 'Z':
        return "boolean";
    case 'B':
        return "byte";
    case 'C':
        return "char";
    case 'S':
        return "short";
    case 'I':
        return "int";
    case 'J':
        return "long";
    case 'F':
        return "float";
    case 'D':
        return "double";
    case 'V':
        return "void";
    case '[': {
        // Recursion handles nesting: "[[I" gives "int[][]". A bad element type makes the whole
        // array type empty.
        const std::string element = javaType(signature, pos);
        return element.empty() ? "" : element + "[]";
    }
    case 'L': {
        const size_t end = signature.find(';', pos);
        if (end == std::string::npos) return "";
        std::string name = javaClassName(signature.substr(pos, end - pos));
        pos = end + 1;
        // Only classes directly in java.lang lose the prefix, as Java imports just those by
        // itself: "java.lang.String" becomes "String", but "java.lang.reflect.Method" stays whole.
        if (name.rfind("java.lang.", 0) == 0 && name.find('.', 10) == std::string::npos)
            name = name.substr(10);
        return name;
    }
    default:
        return "";
    }
}

} // namespace

// Gives JNI's short form, without the argument signature that overloaded native methods need.
std::string exportedFunction(const std::string& classPath, const std::string& method) {
    return "Java_" + mangle(classPath) + "_" + mangle(method);
}

std::string javaClassName(const std::string& classPath) {
    std::string name = classPath;
    for (char& c : name)
        if (c == '/') c = '.';
    return name;
}

std::string javaDeclaration(const std::string& name, const std::string& signature, bool native) {
    if (signature.empty() || signature[0] != '(') return "";
    size_t pos = 1;
    std::string parameters;
    while (pos < signature.size() && signature[pos] != ')') {
        const std::string type = javaType(signature, pos);
        // void is a valid result but not a parameter, so "(V)V" is refused.
        if (type.empty() || type == "void") return "";
        if (!parameters.empty()) parameters += ", ";
        parameters += type;
    }
    // The loop ran out of text without meeting the closing bracket.
    if (pos >= signature.size()) return "";
    ++pos;
    const std::string result = javaType(signature, pos);
    // Exactly one result type must use up the rest, so "()VI" is refused.
    if (result.empty() || pos != signature.size()) return "";
    return std::string("static ") + (native ? "native " : "") + result + " " + name + "(" +
           parameters + ")";
}

} // namespace jninames
