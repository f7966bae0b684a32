/*
 * Makes a Java call from a signature string and a list of loosely typed arguments. The signature
 * is parsed and compared with the arguments first, then the method is looked up, the arguments
 * become jvalues, and the return letter selects the call to make. The public functions for single
 * values share this path and differ in the return type they accept. The call with a list of texts
 * has its own path, because an Arg cannot hold an array. No state is kept between calls.
 */
#include "bridges/HostMethodCall.h"

#include <cstring>
#include <vector>

#include "core/Log.h"
#include "platform/JniStaticCall.h"

namespace hostcall {
namespace {

// An array rather than a pointer, so that sizeof gives its length: 19 with the terminator, hence
// 18 characters to compare and skip.
constexpr const char kString[] = "Ljava/lang/String;";
// Cannot be mistaken for a real kind, as returnKind never gives '\0'.
constexpr char kAnyReturn = '\0';

// The parameter letters of a signature ('L' for a string); false for anything else.
bool parameterKinds(const char* signature, std::vector<char>& kinds) {
    // For "(Ljava/lang/String;I)V" the loop stores 'L', skips 18 characters, stores 'I' and stops
    // at the parenthesis.
    const char* p = signature;
    if (*p++ != '(') return false;
    while (*p && *p != ')') {
        if (*p == 'L') {
            if (std::strncmp(p, kString, sizeof kString - 1) != 0) return false;
            p += sizeof kString - 1;
            kinds.push_back('L');
        } else if (*p == 'I' || *p == 'J' || *p == 'Z') {
            kinds.push_back(*p++);
        } else {
            return false;
        }
    }
    // False when the string ended before the closing parenthesis; kinds may then be partly filled.
    return *p == ')';
}

// V, Z, I, or L for a string; '?' for any other return type.
char returnKind(const char* signature) {
    const char* close = std::strchr(signature, ')');
    if (!close) return '?';
    const char* type = close + 1;
    if (std::strcmp(type, kString) == 0) return 'L';
    // Exactly one letter is accepted, so "[Z" and "J" both give '?'. The test of type[0] comes
    // first because strchr also finds the terminator and would accept an empty return type.
    return type[0] && !type[1] && std::strchr("VZI", type[0]) ? type[0] : '?';
}

// Decides whether the call may go ahead and leaves the parameter letters in kinds for the
// conversion. kinds must come in empty, since letters are appended and their number is compared
// with the arguments.
bool fits(const Method& method, std::initializer_list<Arg> args, char expectedReturn,
          std::vector<char>& kinds) {
    const char kind = returnKind(method.signature);
    if (kind == '?' || (expectedReturn != kAnyReturn && kind != expectedReturn) ||
        !parameterKinds(method.signature, kinds) || kinds.size() != args.size()) {
        return false;
    }
    auto arg = args.begin();
    for (char parameter : kinds) {
        // Only text against number is checked; the width of a number is left to the signature.
        const bool text = arg++->kind == Arg::Kind::Text;
        if (text != (parameter == 'L')) return false;
    }
    return true;
}

Result invoke(const Method& method, std::initializer_list<Arg> args, char expectedReturn,
              const std::string& textFallback) {
    // Filled with the neutral values first, so each early return below already has its answer.
    Result result;
    result.text = textFallback;
    std::vector<char> kinds;
    if (!fits(method, args, expectedReturn, kinds)) {
        engine::log("Host call %s.%s: arguments do not fit %s", method.classPath, method.name,
                    method.signature);
        return result;
    }
    engine::JniStaticCall call(method.classPath, method.name, method.signature);
    if (!call.found()) return result; // the Java bridge has logged the failed lookup
    std::vector<jvalue> values;
    auto arg = args.begin();
    for (char kind : kinds) {
        switch (kind) {
        case 'L':
            values.push_back(call.arg(arg->text));
            break;
        case 'I':
            values.push_back(call.arg(static_cast<int>(arg->number)));
            break;
        case 'J':
            // int64_t is long on some platforms and long long on others; the cast makes the
            // argument type the same on all.
            values.push_back(call.arg(static_cast<long long>(arg->number)));
            break;
        // Only 'Z' is left, as fits let no other letter through: 0 becomes false, any other number
        // true.
        default:
            values.push_back(call.arg(arg->number != 0));
            break;
        }
        ++arg;
    }
    // One extra element keeps the vector from being empty, so data() points at something even for
    // "()V". Java reads only as many values as the signature declares.
    values.push_back(jvalue{});
    switch (returnKind(method.signature)) {
    case 'Z':
        result.boolean = call.callBool(values.data());
        break;
    case 'I':
        result.integer = call.callInt(values.data());
        break;
    case 'L':
        result.text = call.callString(values.data(), textFallback);
        break;
    default:
        call.callVoid(values.data());
        break;
    }
    return result;
}

} // namespace

Result call(const Method& method, std::initializer_list<Arg> args,
            const std::string& textFallback) {
    return invoke(method, args, kAnyReturn, textFallback);
}

void callVoid(const Method& method, std::initializer_list<Arg> args) {
    invoke(method, args, 'V', "");
}

bool callBool(const Method& method, std::initializer_list<Arg> args) {
    return invoke(method, args, 'Z', "").boolean;
}

int callInt(const Method& method, std::initializer_list<Arg> args) {
    return invoke(method, args, 'I', "").integer;
}

std::optional<std::vector<bool>> callBoolsForTexts(const Method& method,
                                                   const std::vector<std::string>& texts) {
    // Compared as a whole, because the parser above knows no array types.
    if (std::strcmp(method.signature, "([Ljava/lang/String;)[Z") != 0) {
        engine::log("Host call %s.%s: %s takes no texts for booleans", method.classPath,
                    method.name, method.signature);
        return std::nullopt;
    }
    engine::JniStaticCall call(method.classPath, method.name, method.signature);
    if (!call.found()) return std::nullopt;
    const jvalue args[] = {call.arg(texts), jvalue{}};
    if (!args[0].l) return std::nullopt;
    std::vector<bool> answers = call.callBoolArray(args);
    // Answers are matched to texts by position, so a different count is useless: two answers for
    // three texts give nullopt, and the caller can ask again one by one.
    if (answers.size() != texts.size()) return std::nullopt;
    return answers;
}

void openURL(const char* url) {
    callVoid(kOpenURL, {url});
}

} // namespace hostcall
