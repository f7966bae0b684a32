#pragma once

#include <cstdio>
#include <set>
#include <string>

namespace testsupport {

// The dynamic symbols a shared library defines, as `nm -D` lists them; empty when nm fails.
inline std::set<std::string> exportedSymbols(const std::string& library) {
    std::set<std::string> names;
    FILE* nm = popen(("nm -D --defined-only --format=posix '" + library + "'").c_str(), "r");
    if (!nm) return names;
    char line[4096];
    while (std::fgets(line, sizeof line, nm)) {
        const std::string text(line);
        names.insert(text.substr(0, text.find(' ')));
    }
    pclose(nm);
    return names;
}

} // namespace testsupport
