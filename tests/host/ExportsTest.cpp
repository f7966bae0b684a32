// What each build of the game library shows the JVM and the host: its entry points and nothing of
// its inside; the desktop host's switches never in the build an app ships.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/ExportedSymbols.h"

namespace {

#ifdef GLAMZY_GAME_LIBRARY
bool startsWithAny(const std::string& name, const std::vector<std::string>& prefixes) {
    for (const std::string& prefix : prefixes)
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

struct Build {
    const char* library;
    std::vector<std::string> allowed; // prefixes; JNI_OnLoad is always allowed
    std::vector<std::string> needed;
};

TEST(Exports, EachBuildExportsItsEntryPointsAlone) {
    const Build builds[] = {
        {GLAMZY_SHIPPED_GAME_LIBRARY,
         {"Java_"},
         {"Java_org_glamzy_engine_EngineRenderer_nativeRender"}},
        {GLAMZY_GAME_LIBRARY,
         {"Java_", "engineHost_", "glamzyHost_"},
         {"Java_org_glamzy_engine_EngineRenderer_nativeRender", "engineHost_loseSurface",
          "engineHost_shutdown", "glamzyHost_unlockAll", "glamzyHost_setParentalGate",
          "glamzyHost_setBackendUrl"}},
    };
    for (const Build& build : builds) {
        SCOPED_TRACE(build.library);
        const std::set<std::string> names = testsupport::exportedSymbols(build.library);
        ASSERT_FALSE(names.empty()) << "nm read nothing";
        std::string outside;
        for (const std::string& name : names)
            if (name != "JNI_OnLoad" && !startsWithAny(name, build.allowed)) outside += " " + name;
        EXPECT_EQ(outside, "") << "exported beyond the entry points";
        for (const std::string& needed : build.needed)
            EXPECT_EQ(names.count(needed), 1u) << needed;
    }
}
#endif

} // namespace
