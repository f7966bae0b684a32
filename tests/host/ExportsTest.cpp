// The shipped game library shows the host and the JVM its entry points and nothing of its inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

#ifdef GLAMZY_GAME_LIBRARY
std::vector<std::string> exportedNames(const std::string& library) {
    std::vector<std::string> names;
    FILE* nm = popen(("nm -D --defined-only --format=posix '" + library + "'").c_str(), "r");
    if (!nm) return names;
    char line[4096];
    while (std::fgets(line, sizeof line, nm)) {
        std::string name(line);
        names.push_back(name.substr(0, name.find(' ')));
    }
    pclose(nm);
    return names;
}

bool isEntryPoint(const std::string& name) {
    for (const char* prefix : {"Java_", "engineHost_", "glamzyHost_"})
        if (name.rfind(prefix, 0) == 0) return true;
    return name == "JNI_OnLoad";
}

TEST(Exports, TheGameLibraryExportsItsEntryPointsAlone) {
    const std::vector<std::string> names = exportedNames(GLAMZY_GAME_LIBRARY);
    std::vector<std::string> inside;
    int entryPoints = 0;
    for (const std::string& name : names) {
        if (isEntryPoint(name))
            ++entryPoints;
        else
            inside.push_back(name);
    }
    // The natives and the host API the host binds (host/src/GameLibrary.cpp) are all there.
    EXPECT_GE(entryPoints, 30);
    for (const char* needed :
         {"JNI_OnLoad", "Java_org_glamzy_engine_EngineRenderer_nativeInit",
          "engineHost_loseSurface", "engineHost_shutdown", "glamzyHost_unlockAll"})
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    EXPECT_TRUE(inside.empty()) << inside.size() << " more, e.g. "
                                << (inside.empty() ? "" : inside.front());
}
#endif

} // namespace
