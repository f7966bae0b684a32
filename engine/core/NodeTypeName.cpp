#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "core/Node.h"

namespace engine {

// From the dynamic type, so no subclass has to spell its own name.
std::string Node::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace engine
