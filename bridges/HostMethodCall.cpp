#include "bridges/HostMethodCall.h"

#include <cstring>
#include <vector>

#include "core/Log.h"
#include "platform/JniStaticCall.h"

namespace hostcall {
namespace {

constexpr const char kString[] = "Ljava/lang/String;";

// The parameter letters of a signature ('L' for a string); false for anything else.
bool parameterKinds(const char* signature, std::vector<char>& kinds) {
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
    return *p == ')';
}

char returnKind(const char* signature) {
    const char* close = std::strchr(signature, ')');
    return close ? close[1] : '\0';
}

bool fits(const Method& method, std::initializer_list<Arg> args, char expectedReturn,
          std::vector<char>& kinds) {
    if (returnKind(method.signature) != expectedReturn ||
        !parameterKinds(method.signature, kinds) || kinds.size() != args.size()) {
        return false;
    }
    auto arg = args.begin();
    for (char kind : kinds) {
        const bool text = arg++->kind == Arg::Kind::Text;
        if (text != (kind == 'L')) return false;
    }
    return true;
}

// Calls when the arguments fit; `run` gets the prepared call and the converted values.
template <typename Result, typename Run>
Result invoke(const Method& method, std::initializer_list<Arg> args, char expectedReturn, Run run) {
    std::vector<char> kinds;
    if (!fits(method, args, expectedReturn, kinds)) {
        engine::log("Host call %s.%s: arguments do not fit %s", method.classPath, method.name,
                    method.signature);
        return Result{};
    }
    engine::JniStaticCall call(method.classPath, method.name, method.signature);
    if (!call.found()) return Result{}; // the Java bridge has logged the failed lookup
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
            values.push_back(call.arg(static_cast<long long>(arg->number)));
            break;
        default:
            values.push_back(call.arg(arg->number != 0));
            break;
        }
        ++arg;
    }
    values.push_back(jvalue{});
    return run(call, values.data());
}

} // namespace

void callVoid(const Method& method, std::initializer_list<Arg> args) {
    invoke<int>(method, args, 'V', [](engine::JniStaticCall& call, const jvalue* values) {
        call.callVoid(values);
        return 0;
    });
}

bool callBool(const Method& method, std::initializer_list<Arg> args) {
    return invoke<bool>(method, args, 'Z', [](engine::JniStaticCall& call, const jvalue* values) {
        return call.callBool(values);
    });
}

int callInt(const Method& method, std::initializer_list<Arg> args) {
    return invoke<int>(method, args, 'I', [](engine::JniStaticCall& call, const jvalue* values) {
        return call.callInt(values);
    });
}

void openURL(const char* url) {
    callVoid({"org/glamzy/engine/EngineActivity", "openURL", "(Ljava/lang/String;)V"}, {url});
}

} // namespace hostcall
